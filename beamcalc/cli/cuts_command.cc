#include "beamcalc/cli/cuts_command.h"

#include <getopt.h>

#include <cstdio>
#include <string>
#include <vector>

#include "beamcalc/cli/command_line.h"
#include "beamcalc/cli/input_file.h"
#include "beamcalc/cli/message.h"
#include "beamcalc/cli/same_file.h"
#include "beamcalc/cli/sink.h"
#include "beamcalc/cuts_report.h"
#include "beamcalc/svg/cut_plot.h"
#include "patterns/pattern_file.h"

namespace beamcalc::cli {

namespace {

constexpr std::string_view help =
    "Usage: beamcalc cuts [OPTION]... FILE...\n"
    "Beamwidths, model estimates and integrated directivity from the two principal-plane cuts\n"
    "of a Planet (MSI) pattern file or a CSV export (angle,e_db,h_db); FILE '-' is standard\n"
    "input.\n"
    "\n"
    "  -l, --level DB         level below the peak for the beamwidths; repeatable\n"
    "                         (default 3 and 10)\n"
    "  -e, --e-plane CUT      vertical or horizontal: which cut is the E-plane (default the\n"
    "                         vertical one, or the horizontal one for POLARIZATION horizontal)\n"
    "  -f, --format FORMAT    table (default), csv or json (JSON Lines)\n"
    "  -d, --decimals N       decimals of the figures, 0 to 6 (default 2)\n"
    "  -p, --plot FILE.svg    also draw both cuts of the one FILE as polar plots, with the\n"
    "                         models fitted at the first level, into FILE.svg\n"
    "  -r, --range DB         the plots' depth below the peak, above 0 up to 300 (default 40)\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and exit\n"
    "\n"
    "One row per file and level. Exit status: 0 on success, 1 when a file could not be read\n"
    "or output failed, 2 for a usage error.\n";

struct Options {
  CutsOutput output;  // the levels, the E-plane, the format and the decimals
  std::string plot;   // empty: no plot
  double range_db = 40;
  bool range_given = false;
  std::vector<std::string> files;
};

// Whether a plot's name ends in .svg, in any case: a pattern file named by a slip of the fingers
// is then no plot.
bool svg_name(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view end = name.substr(name.size() - 4);
  return end[0] == '.' && (end[1] | 0x20) == 's' && (end[2] | 0x20) == 'v' &&
         (end[3] | 0x20) == 'g';
}

// The usage message when the plot or standard output would write over an input; else "".
std::string overwrite_fault(const Options& options) {
  std::string fault;
  if (!options.plot.empty())
    fault = overwrite_fault(file_id(options.plot), "--plot " + options.plot, options.files);
  if (fault.empty())
    fault = overwrite_fault(standard_output_file_id(), "standard output", options.files);
  return fault;
}

int parse(int argc, char** argv, Options* options) {
  SplitArguments split =
      split_arguments(argc, argv, "lefdpr",
                      {"--level", "--e-plane", "--format", "--decimals", "--plot", "--range"});
  // Values that look like numbers belong to --level only when they follow it; a lone number is a
  // file name like any other.
  static const option long_options[] = {{"level", required_argument, nullptr, 'l'},
                                        {"e-plane", required_argument, nullptr, 'e'},
                                        {"format", required_argument, nullptr, 'f'},
                                        {"decimals", required_argument, nullptr, 'd'},
                                        {"plot", required_argument, nullptr, 'p'},
                                        {"range", required_argument, nullptr, 'r'},
                                        {"help", no_argument, nullptr, 'h'},
                                        {"version", no_argument, nullptr, 'V'},
                                        {nullptr, 0, nullptr, 0}};
  int count = static_cast<int>(split.options.size()) - 1;
  opterr = 0;
  optind = 1;
  for (int c; (c = getopt_long(count, split.options.data(), ":l:e:f:d:p:r:hV", long_options,
                               nullptr)) != -1;) {
    std::string_view arg = optarg ? optarg : "";
    float level = 0;
    switch (c) {
      case 'l':
        if (std::string fault = level_fault(arg, &level); !fault.empty())
          return usage_error("beamcalc cuts", fault);
        options->output.levels.push_back(level);
        break;
      case 'e':
        if (arg == "vertical")
          options->output.e_plane = EPlane::vertical;
        else if (arg == "horizontal")
          options->output.e_plane = EPlane::horizontal;
        else
          return usage_error("beamcalc cuts", "--e-plane takes vertical or horizontal, not '" +
                                                  std::string(arg) + "'");
        break;
      case 'f':
        if (arg == "table")
          options->output.rows.format = Format::table;
        else if (arg == "csv")
          options->output.rows.format = Format::csv;
        else if (arg == "json")
          options->output.rows.format = Format::json;
        else
          return usage_error("beamcalc cuts",
                             "unknown format '" + std::string(arg) + "' (table, csv or json)");
        break;
      case 'd':
        if (!parse_integer(arg, 0, 6, &options->output.rows.decimals))
          return usage_error("beamcalc cuts", "--decimals takes a whole number from 0 to 6, not '" +
                                                  std::string(arg) + "'");
        break;
      case 'p':
        if (arg.empty()) return usage_error("beamcalc cuts", "--plot needs a file name");
        if (!svg_name(arg))
          return usage_error("beamcalc cuts", "--plot takes a file name ending in .svg, not '" +
                                                  std::string(arg) + "'");
        options->plot = arg;
        break;
      case 'r':
        if (std::string fault = range_fault(arg, &options->range_db); !fault.empty())
          return usage_error("beamcalc cuts", fault);
        options->range_given = true;
        break;
      case 'h':
        return -1;
      case 'V':
        return -2;
      case ':':
        return usage_error("beamcalc cuts",
                           std::string("option ") + split.options[optind - 1] + " needs a value");
      default:
        return usage_error("beamcalc cuts",
                           std::string("unknown option ") + split.options[optind - 1]);
    }
  }
  for (int i = optind; i < count; ++i) options->files.emplace_back(split.options[i]);
  for (std::string_view n : split.numbers) options->files.emplace_back(n);
  if (options->files.empty()) return usage_error("beamcalc cuts", "no pattern file given");
  if (!options->plot.empty() && options->files.size() > 1)
    return usage_error("beamcalc cuts", "--plot draws one pattern file, not " +
                                            std::to_string(options->files.size()));
  if (options->range_given && options->plot.empty())
    return usage_error("beamcalc cuts", "--range needs --plot");
  if (options->output.levels.empty()) options->output.levels = {3, 10};
  if (std::string fault = overwrite_fault(*options); !fault.empty())
    return usage_error("beamcalc cuts", fault);
  return status_ok;
}

// The plot into its own file; 0, or 1 after a message naming the file.
int write_plot(const Options& options, const patterns::PatternFile& file) {
  const std::string& path = options.plot;
  Sink sink;
  if (!open_output(sink, path)) return status_failed;
  put(sink, svg::cut_plot_svg(file, options.output.levels,
                              e_plane_is_vertical(options.output.e_plane, file), options.range_db));
  return close_output(sink);
}

}  // namespace

int run_cuts(int argc, char** argv) {
  Options options;
  Sink out;
  int parsed = parse(argc, argv, &options);
  if (parsed < 0) {
    put(out, parsed == -1 ? help : "beamcalc " BEAMCALC_VERSION "\n");
    flush(out);
    return sink_status(out, "standard output");
  }
  if (parsed != status_ok) return parsed;

  bool failed = false;
  CutsOutput& output = options.output;
  put(out, cuts_header_text(output));
  for (std::size_t k = 0; k < options.files.size(); ++k) {
    const std::string& path = options.files[k];
    std::string text;
    patterns::PatternFile file;
    patterns::ReadError read_error;
    if (std::string error = read_input(path, pattern_file_limit, &text); !error.empty()) {
      message({input_name(path), ": ", error});
      failed = true;
      continue;
    }
    if (!patterns::read_pattern(text, &file, &read_error)) {
      message({input_name(path), ":", std::to_string(read_error.line), ": ", read_error.message});
      failed = true;
      continue;
    }
    if (!options.plot.empty() && write_plot(options, file) != status_ok) failed = true;
    // In the table an empty line stands before every block but that of the first file named.
    if (output.rows.format == Format::table && k > 0) put(out, "\n");
    put(out, cuts_file_text(output, path, file));
  }
  put(out, cuts_footer_text(output));
  flush(out);
  int status = sink_status(out, "standard output");
  return status ? status : failed ? status_failed : status_ok;
}

}  // namespace beamcalc::cli

#include "beamcalc/cli/cuts_command.h"

#include <getopt.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "beamcalc/cli/command_line.h"
#include "beamcalc/cli/input_file.h"
#include "beamcalc/cli/message.h"
#include "beamcalc/cli/same_file.h"
#include "beamcalc/cli/sink.h"
#include "beamcalc/cuts_report.h"
#include "beamcalc/option_values.h"
#include "beamcalc/svg/cut_plot.h"
#include "patterns/pattern_file.h"

namespace beamcalc::cli {

namespace {

constexpr std::string_view help =
    "Usage: beamcalc cuts [OPTION]... FILE...\n"
    "Beamwidths, model estimates and integrated directivity from the two principal-plane cuts\n"
    "of a Planet (MSI) pattern file or a CSV export (angle,e_db,h_db), or of each whole sphere\n"
    "in NEC-2 output or a grid CSV (theta_deg,phi_deg,...); FILE '-' is standard input.\n"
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
    "One row per pattern and level. Exit status: 0 on success, 1 when a file could not be read\n"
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

// The usage fault when the plot or standard output would write over an input.
Fault overwrite_fault(const Options& options) {
  Fault fault;
  if (!options.plot.empty())
    fault = overwrite_fault(file_id(options.plot), "--plot " + options.plot, options.files);
  if (!fault) fault = overwrite_fault(standard_output_file_id(), "standard output", options.files);
  return fault;
}

Fault take_plot(std::string_view name, Options* options) {
  if (name.empty()) return usage_fault("--plot needs a file name");
  if (!svg_name(name))
    return usage_fault("--plot takes a file name ending in .svg, not '" + std::string(name) + "'");
  options->plot = name;
  return {};
}

Fault take_level(std::string_view text, Options* options) {
  float level = 0;
  Fault fault = parse_level_option(text, &level);
  if (!fault) options->output.levels.push_back(level);
  return fault;
}

// What the words left after the options make of the files, or the usage fault the options hold
// together.
Fault take_files(const OptionReader& reader, Options* options) {
  for (char* word : operands(reader)) options->files.emplace_back(word);
  for (std::string_view n : reader.split.numbers) options->files.emplace_back(n);
  if (options->files.empty()) return usage_fault("no pattern file given");
  if (!options->plot.empty() && options->files.size() > 1)
    return usage_fault("--plot draws one pattern file, not " +
                       std::to_string(options->files.size()));
  if (options->range_given && options->plot.empty()) return usage_fault("--range needs --plot");
  if (options->output.levels.empty()) options->output.levels = {3, 10};
  return overwrite_fault(*options);
}

// Values that look like numbers belong to --level only when they follow it; a lone number is a
// file name like any other.
const ::option long_options[] = {{"level", required_argument, nullptr, 'l'},
                                 {"e-plane", required_argument, nullptr, 'e'},
                                 {"format", required_argument, nullptr, 'f'},
                                 {"decimals", required_argument, nullptr, 'd'},
                                 {"plot", required_argument, nullptr, 'p'},
                                 {"range", required_argument, nullptr, 'r'},
                                 {"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, 'V'},
                                 {nullptr, 0, nullptr, 0}};

// Reads the command line into *options: the exit status when the command ends here (its help,
// its version or a usage error), or nothing when the files are to be read.
std::optional<int> parse(int argc, char** argv, Options* options) {
  OptionReader reader = read_options(argc, argv, ":l:e:f:d:p:r:hV", long_options);
  Fault fault;
  std::string_view arg;
  for (int c; !fault && (c = next_option(reader, &arg, &fault)) != -1;) {
    switch (c) {
      case 'l':
        fault = take_level(arg, options);
        break;
      case 'e':
        fault = parse_e_plane(arg, &options->output.e_plane);
        break;
      case 'f':
        fault = parse_format(arg, &options->output.rows.format);
        break;
      case 'd':
        fault = parse_decimals(arg, &options->output.rows.decimals);
        break;
      case 'p':
        fault = take_plot(arg, options);
        break;
      case 'r':
        fault = parse_range(arg, &options->range_db);
        options->range_given = true;
        break;
      case 'h':
        return answer(help);
      case 'V':
        return answer(version_text());
    }
  }
  if (!fault) fault = take_files(reader, options);
  if (fault) return report("beamcalc cuts", fault);
  return std::nullopt;
}

// The plot into its own file; 0, or 1 after a message naming the file.
int write_plot(const Options& options, const patterns::PatternFile& file,
               const CutsFigures& figures) {
  Sink sink;
  if (!open_output(sink, options.plot)) return status_failed;
  put(sink, svg::cut_plot_svg(file, figures, options.range_db));
  return close_output(sink);
}

// The k-th file's rows, a block for each of its patterns after the empty line that separates
// it from the one before in the table, and its plot; false after a message when it could not
// be read or plotted. *blocks counts the blocks written.
bool take_file(Options& options, std::size_t k, Sink& out, std::size_t* blocks) {
  const std::string& path = options.files[k];
  std::string text;
  if (std::string error = read_input(path, pattern_file_limit, &text); !error.empty()) {
    message({input_name(path), ": ", error});
    return false;
  }
  std::vector<CutsPattern> patterns;
  if (Fault fault = read_cuts_patterns(input_name(path), text, &patterns)) {
    report("beamcalc cuts", fault);
    return false;
  }
  bool plotted = true;
  if (!options.plot.empty() && patterns.size() > 1) {
    message({input_name(path), ": --plot draws one pattern, not ", std::to_string(patterns.size())});
    plotted = false;
  }
  for (const CutsPattern& pattern : patterns) {
    const patterns::PatternFile& file = pattern.file;
    CutsFigures figures = cuts_figures(file, options.output.levels,
                                       e_plane_is_vertical(options.output.e_plane, file));
    if (plotted && !options.plot.empty())
      plotted = write_plot(options, file, figures) == status_ok;
    if (options.output.rows.format == Format::table && (*blocks)++ > 0) put(out, "\n");
    put(out, cuts_file_text(options.output, path, pattern, figures));
  }
  return plotted;
}

}  // namespace

int run_cuts(int argc, char** argv) {
  Options options;
  if (std::optional<int> status = parse(argc, argv, &options)) return *status;
  Sink out;
  bool failed = false;
  std::size_t blocks = 0;
  put(out, cuts_header_text(options.output));
  for (std::size_t k = 0; k < options.files.size(); ++k)
    if (!take_file(options, k, out, &blocks)) failed = true;
  put(out, cuts_footer_text(options.output));
  flush(out);
  int status = sink_status(out, "standard output");
  return status ? status : failed ? status_failed : status_ok;
}

}  // namespace beamcalc::cli

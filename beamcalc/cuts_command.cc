#include "beamcalc/cuts_command.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "beamcalc/command_line.h"
#include "beamcalc/cut_beamwidth.h"
#include "beamcalc/cut_directivity.h"
#include "beamcalc/cut_plot.h"
#include "beamcalc/estimate.h"
#include "beamcalc/format.h"
#include "beamcalc/pattern_file.h"
#include "beamcalc/set_line.h"
#include "beamcalc/sink.h"

namespace beamcalc {

namespace {

constexpr std::string_view help =
    "Usage: beamcalc cuts [OPTION]... FILE...\n"
    "Beamwidths, model estimates and integrated directivity from the two principal-plane cuts\n"
    "of a Planet (MSI) pattern file or a CSV export (angle,e_db,h_db).\n"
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

enum class EPlane { automatic, vertical, horizontal };

struct Options {
  std::vector<float> levels;
  EPlane e_plane = EPlane::automatic;
  Format format = Format::table;
  int decimals = 2;
  std::string plot;  // empty: no plot
  double range_db = 40;
  bool range_given = false;
  std::vector<std::string> files;
};

constexpr const char* columns[] = {"file",
                                   "name",
                                   "level_db",
                                   "horizontal_deg",
                                   "vertical_deg",
                                   "e_plane",
                                   "cardioid_dbi",
                                   "gaussian_dbi",
                                   "cos_n_dbi",
                                   "dipole_null_dbi",
                                   "kraus_dbi",
                                   "tai_pereira_dbi",
                                   "directivity_separable_dbi",
                                   "directivity_elliptical_dbi",
                                   "gain_dbi",
                                   "efficiency_percent",
                                   "efficiency_separable_percent",
                                   "efficiency_elliptical_percent",
                                   "notes"};
constexpr int column_count = sizeof columns / sizeof columns[0];

// One cell: text, a number, or nothing.
struct Cell {
  enum class Kind { text, number, none } kind = Kind::none;
  std::string value;
};

Cell text_cell(std::string s) {
  return {Cell::Kind::text, std::move(s)};
}
Cell number_cell(std::optional<float> x, int decimals) {
  if (!x) return {};
  return {Cell::Kind::number, figure_text(*x, decimals)};
}

bool lower_equals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

bool e_plane_is_vertical(const Options& options, const PatternFile& file) {
  if (options.e_plane != EPlane::automatic) return options.e_plane == EPlane::vertical;
  std::string_view p = file.polarization;
  while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
  return !(lower_equals(p.substr(0, 1), "h"));
}

std::string csv_cell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string q = "\"";
  for (char c : text) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + '"';
}

// One row's cells and its notes.
struct Row {
  std::vector<Cell> cells;
  std::vector<std::string> notes;
};

Row file_row(const Options& options, const std::string& path, const PatternFile& file,
             const IntegratedDirectivity& integrated, float level) {
  Row row;
  int d = options.decimals;
  bool vertical_e = e_plane_is_vertical(options, file);
  Beamwidth h = beamwidth(file.horizontal, std::fabs(static_cast<double>(level)));
  Beamwidth v = beamwidth(file.vertical, std::fabs(static_cast<double>(level)));
  row.cells.push_back(text_cell(path));
  row.cells.push_back(text_cell(file.name));
  row.cells.push_back(number_cell(std::fabs(level), d));
  row.cells.push_back(number_cell(h.width_deg, d));
  row.cells.push_back(number_cell(v.width_deg, d));
  row.cells.push_back(text_cell(vertical_e ? "vertical" : "horizontal"));
  if (!h.width_deg) row.notes.push_back("horizontal: " + width_fault_text(h, std::fabs(level)));
  if (!v.width_deg) row.notes.push_back("vertical: " + width_fault_text(v, std::fabs(level)));

  const Beamwidth& e = vertical_e ? v : h;
  const Beamwidth& hp = vertical_e ? h : v;
  std::optional<Estimates> estimates;
  if (e.width_deg && hp.width_deg) {
    Set set{*e.width_deg, *hp.width_deg, level};
    std::string fault = range_error(set);
    if (fault.empty()) {
      estimates = estimate(set);
    } else {
      row.notes.push_back("estimates: " + fault);
    }
  }
  for (int i = 0; i < figure_count; ++i) {
    if (!estimates) {
      row.cells.push_back({});
      continue;
    }
    row.cells.push_back(number_cell(estimates->value[i], d));
    if (!estimates->reason[i].empty()) row.notes.emplace_back(estimates->reason[i]);
  }
  if (!estimates && !(e.width_deg && hp.width_deg))
    row.notes.push_back("estimates: no beamwidth in both planes");

  std::optional<float> efficiency;
  if (integrated.separable_efficiency_percent && integrated.elliptical_efficiency_percent)
    efficiency = std::fmin(*integrated.separable_efficiency_percent,
                           *integrated.elliptical_efficiency_percent);
  row.cells.push_back(number_cell(integrated.separable_dbi, d));
  row.cells.push_back(number_cell(integrated.elliptical_dbi, d));
  row.cells.push_back(number_cell(file.gain_dbi, d));
  row.cells.push_back(number_cell(efficiency, d));
  row.cells.push_back(number_cell(integrated.separable_efficiency_percent, d));
  row.cells.push_back(number_cell(integrated.elliptical_efficiency_percent, d));
  if (!integrated.note.empty()) row.notes.push_back(integrated.note);
  if (!file.gain_note.empty()) row.notes.push_back(file.gain_note);
  return row;
}

std::string joined(const std::vector<std::string>& notes) {
  std::string out;
  for (const std::string& n : notes) out += (out.empty() ? "" : "; ") + n;
  return out;
}

std::string csv_line(const Row& row) {
  std::string line;
  for (const Cell& c : row.cells) line += csv_cell(c.value) + ',';
  return line + csv_cell(joined(row.notes)) + '\n';
}

std::string json_line(const Row& row) {
  std::string line = "{";
  for (int i = 0; i + 1 < column_count; ++i) {
    const Cell& c = row.cells[i];
    line += (i ? "," : "") + json_string(columns[i]) + ':';
    line += c.kind == Cell::Kind::none     ? "null"
            : c.kind == Cell::Kind::number ? c.value
                                           : json_string(c.value);
  }
  line += ",\"notes\":[";
  for (std::size_t i = 0; i < row.notes.size(); ++i)
    line += (i ? "," : "") + json_string(row.notes[i]);
  return line + "]}\n";
}

// The table: a block per file, then one line per level, figures aligned, reasons numbered.
struct Table {
  std::vector<std::string> notes;
  int number(const std::string& note) {
    for (std::size_t i = 0; i < notes.size(); ++i)
      if (notes[i] == note) return static_cast<int>(i) + 1;
    notes.push_back(note);
    return static_cast<int>(notes.size());
  }
};

void right(std::string& line, std::string_view cell, int width) {
  line += ' ';
  if (static_cast<int>(cell.size()) < width) line.append(width - cell.size(), ' ');
  line += cell;
}

std::string table_block(Table& table, const Options& options, const std::vector<Row>& rows) {
  const Row& first = rows.front();
  int width = std::max(11, options.decimals + 8);
  auto cell_text = [](const Cell& c) { return c.kind == Cell::Kind::none ? "-" : c.value; };
  std::string out = first.cells[0].value;
  if (!first.cells[1].value.empty()) out += " (" + first.cells[1].value + ")";
  out += ": E-plane " + first.cells[5].value + "; integrated " + cell_text(first.cells[12]) +
         " dBi separable, " + cell_text(first.cells[13]) + " dBi elliptical";
  if (first.cells[14].kind != Cell::Kind::none)
    out += "; gain " + first.cells[14].value + " dBi, efficiency " + cell_text(first.cells[16]) +
           " % separable, " + cell_text(first.cells[17]) + " % elliptical";
  out += '\n';
  const char* names[] = {"level", "horizontal",  "vertical", "cardioid",   "gaussian",
                         "cos_n", "dipole_null", "kraus",    "tai_pereira"};
  const char* units[] = {"dB", "deg", "deg", "dBi", "dBi", "dBi", "dBi", "dBi", "dBi"};
  std::string n, u;
  for (const char* s : names) right(n, s, width);
  for (const char* s : units) right(u, s, width);
  out += n.substr(1) + '\n' + u.substr(1) + '\n';
  for (const Row& row : rows) {
    std::string line;
    std::string marks;
    for (int i : {2, 3, 4, 6, 7, 8, 9, 10, 11}) right(line, cell_text(row.cells[i]), width);
    for (const std::string& note : row.notes)
      marks += " [" + std::to_string(table.number(note)) + "]";
    out += line.substr(1) + marks + '\n';
  }
  return out;
}

bool read_whole(const std::string& path, std::string* text, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = std::strerror(errno);
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  *text = all.str();
  return true;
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
        if (parse_number(arg, &level) != NumberStatus::ok || level == 0 ||
            !(std::fabs(level) < 360))
          return usage_error("beamcalc cuts", "--level takes a non-zero number of dB, not '" +
                                                  std::string(arg) + "'");
        options->levels.push_back(level);
        break;
      case 'e':
        if (arg == "vertical")
          options->e_plane = EPlane::vertical;
        else if (arg == "horizontal")
          options->e_plane = EPlane::horizontal;
        else
          return usage_error("beamcalc cuts", "--e-plane takes vertical or horizontal, not '" +
                                                  std::string(arg) + "'");
        break;
      case 'f':
        if (arg == "table")
          options->format = Format::table;
        else if (arg == "csv")
          options->format = Format::csv;
        else if (arg == "json")
          options->format = Format::json;
        else
          return usage_error("beamcalc cuts",
                             "unknown format '" + std::string(arg) + "' (table, csv or json)");
        break;
      case 'd':
        if (!parse_integer(arg, 0, 6, &options->decimals))
          return usage_error("beamcalc cuts", "--decimals takes a whole number from 0 to 6, not '" +
                                                  std::string(arg) + "'");
        break;
      case 'p':
        if (arg.empty()) return usage_error("beamcalc cuts", "--plot needs a file name");
        options->plot = arg;
        break;
      case 'r':
        if (parse_number(arg, &level) != NumberStatus::ok || !(level > 0) ||
            level > max_plot_range_db)
          return usage_error(
              "beamcalc cuts",
              "--range takes a number of dB above 0 up to 300, not '" + std::string(arg) + "'");
        options->range_db = level;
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
  if (options->levels.empty()) options->levels = {3, 10};
  return status_ok;
}

// The plot into its own file; 0, or 1 after a message naming the file.
int write_plot(const Options& options, const PatternFile& file) {
  const std::string& path = options.plot;
  Sink sink;
  if (!open_output(sink, path)) return status_failed;
  put(sink,
      cut_plot_svg(file, options.levels, e_plane_is_vertical(options, file), options.range_db));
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
  Table table;
  if (options.format == Format::csv) {
    std::string header;
    for (const char* c : columns) header += std::string(header.empty() ? "" : ",") + c;
    put(out, header + '\n');
  }
  for (std::size_t k = 0; k < options.files.size(); ++k) {
    const std::string& path = options.files[k];
    std::string text, error;
    PatternFile file;
    ReadError read_error;
    if (!read_whole(path, &text, &error)) {
      std::fprintf(stderr, "beamcalc: %s: %s\n", path.c_str(), error.c_str());
      failed = true;
      continue;
    }
    if (!read_pattern(text, &file, &read_error)) {
      std::fprintf(stderr, "beamcalc: %s:%zu: %s\n", path.c_str(), read_error.line,
                   read_error.message.c_str());
      failed = true;
      continue;
    }
    if (!options.plot.empty() && write_plot(options, file) != status_ok) failed = true;
    IntegratedDirectivity integrated = integrate_cuts(file);
    std::vector<Row> rows;
    for (float level : options.levels)
      rows.push_back(file_row(options, path, file, integrated, level));
    if (options.format == Format::table) {
      if (k > 0) put(out, "\n");
      put(out, table_block(table, options, rows));
    }
    for (const Row& row : rows) {
      if (options.format == Format::csv) put(out, csv_line(row));
      if (options.format == Format::json) put(out, json_line(row));
    }
  }
  if (options.format == Format::table && !table.notes.empty()) {
    put(out, "\n");
    for (std::size_t i = 0; i < table.notes.size(); ++i)
      put(out, "[" + std::to_string(i + 1) + "] " + table.notes[i] + "\n");
  }
  flush(out);
  int status = sink_status(out, "standard output");
  return status ? status : failed ? status_failed : status_ok;
}

}  // namespace beamcalc

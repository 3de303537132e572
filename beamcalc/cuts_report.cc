#include "beamcalc/cuts_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "beamcalc/estimate.h"
#include "beamcalc/set_line.h"
#include "beamcalc/text_escape.h"
#include "patterns/cut_beamwidth.h"
#include "patterns/cut_directivity.h"

namespace beamcalc {

namespace {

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

}  // namespace

bool e_plane_is_vertical(EPlane e_plane, const patterns::PatternFile& file) {
  if (e_plane != EPlane::automatic) return e_plane == EPlane::vertical;
  std::string_view p = file.polarization;
  while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
  return !(lower_equals(p.substr(0, 1), "h"));
}

namespace {

// One row's cells and its notes.
struct Row {
  std::vector<Cell> cells;
  std::vector<std::string> notes;
};

Row file_row(const CutsOutput& output, std::string_view path, const patterns::PatternFile& file,
             const patterns::IntegratedDirectivity& integrated, float level) {
  Row row;
  int d = output.decimals;
  bool vertical_e = e_plane_is_vertical(output.e_plane, file);
  patterns::Beamwidth h =
      patterns::beamwidth(file.horizontal, std::fabs(static_cast<double>(level)));
  patterns::Beamwidth v = patterns::beamwidth(file.vertical, std::fabs(static_cast<double>(level)));
  row.cells.push_back(text_cell(std::string(path)));
  row.cells.push_back(text_cell(file.name));
  row.cells.push_back(number_cell(std::fabs(level), d));
  row.cells.push_back(number_cell(h.width_deg, d));
  row.cells.push_back(number_cell(v.width_deg, d));
  row.cells.push_back(text_cell(vertical_e ? "vertical" : "horizontal"));
  if (!h.width_deg)
    row.notes.push_back("horizontal: " + patterns::width_fault_text(h, std::fabs(level)));
  if (!v.width_deg)
    row.notes.push_back("vertical: " + patterns::width_fault_text(v, std::fabs(level)));

  const patterns::Beamwidth& e = vertical_e ? v : h;
  const patterns::Beamwidth& hp = vertical_e ? h : v;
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
  row.notes.insert(row.notes.end(), file.notes.begin(), file.notes.end());
  return row;
}

std::string joined(const std::vector<std::string>& notes) {
  std::string out;
  for (const std::string& n : notes) out += (out.empty() ? "" : "; ") + n;
  return out;
}

std::string csv_line(const Row& row) {
  std::string line;
  for (const Cell& c : row.cells) {
    append_csv_cell(line, c.value);
    line += ',';
  }
  append_csv_cell(line, joined(row.notes));
  return line + '\n';
}

std::string json_line(const Row& row) {
  std::string line = "{";
  for (int i = 0; i + 1 < column_count; ++i) {
    const Cell& c = row.cells[i];
    if (i) line += ',';
    append_json_string(line, columns[i]);
    line += ':';
    if (c.kind == Cell::Kind::text)
      append_json_string(line, c.value);
    else
      line += c.kind == Cell::Kind::number ? c.value : "null";
  }
  line += ",\"notes\":[";
  for (std::size_t i = 0; i < row.notes.size(); ++i) {
    if (i) line += ',';
    append_json_string(line, row.notes[i]);
  }
  return line + "]}\n";
}

// A reason's number in the table, numbered in order of first appearance.
int note_number(CutsOutput& output, const std::string& note) {
  for (std::size_t i = 0; i < output.notes.size(); ++i)
    if (output.notes[i] == note) return static_cast<int>(i) + 1;
  output.notes.push_back(note);
  return static_cast<int>(output.notes.size());
}

void right(std::string& line, std::string_view cell, int width) {
  line += ' ';
  if (static_cast<int>(cell.size()) < width) line.append(width - cell.size(), ' ');
  line += cell;
}

// The table: a block per file, then one line per level, figures aligned, reasons numbered.
std::string table_block(CutsOutput& output, const std::vector<Row>& rows) {
  const Row& first = rows.front();
  int width = std::max(11, output.decimals + 8);
  auto cell_text = [](const Cell& c) { return c.kind == Cell::Kind::none ? "-" : c.value; };
  std::string out = visible_text(first.cells[0].value);
  if (!first.cells[1].value.empty()) out += " (" + visible_text(first.cells[1].value) + ")";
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
      marks += " [" + std::to_string(note_number(output, note)) + "]";
    out += line.substr(1) + marks + '\n';
  }
  return out;
}

}  // namespace

std::string cuts_header_text(const CutsOutput& output) {
  if (output.format != Format::csv) return "";
  std::string header;
  for (const char* c : columns) header += std::string(header.empty() ? "" : ",") + c;
  return header + '\n';
}

std::string cuts_file_text(CutsOutput& output, std::string_view path,
                           const patterns::PatternFile& file) {
  patterns::IntegratedDirectivity integrated = patterns::integrate_cuts(file);
  std::vector<Row> rows;
  for (float level : output.levels) rows.push_back(file_row(output, path, file, integrated, level));
  if (output.format == Format::table) return table_block(output, rows);
  std::string text;
  for (const Row& row : rows) text += output.format == Format::csv ? csv_line(row) : json_line(row);
  return text;
}

std::string cuts_footer_text(const CutsOutput& output) {
  if (output.format != Format::table || output.notes.empty()) return "";
  std::string text = "\n";
  for (std::size_t i = 0; i < output.notes.size(); ++i)
    text += "[" + std::to_string(i + 1) + "] " + visible_text(output.notes[i]) + "\n";
  return text;
}

std::string level_fault(std::string_view text, float* level) {
  std::string fault = parse_level(text, level);
  return fault.empty() ? "" : "--level: " + fault;
}

std::string range_fault(std::string_view text, double* range_db) {
  float range = 0;
  if (parse_number(text, &range) != NumberStatus::ok || !(range > 0) || range > max_plot_range_db)
    return "--range takes a number of dB above 0 up to 300, not '" + std::string(text) + "'";
  *range_db = range;
  return "";
}

}  // namespace beamcalc

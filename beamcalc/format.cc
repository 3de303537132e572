#include "beamcalc/format.h"

#include <algorithm>
#include <cmath>

#include "beamcalc/set_line.h"
#include "dialogue/fixed_field.h"

namespace beamcalc {

namespace {

constexpr std::string_view csv_columns =
    "e_plane_deg,h_plane_deg,level_db,cardioid_dbi,gaussian_dbi,cos_n_dbi,dipole_null_dbi,"
    "kraus_dbi,tai_pereira_dbi,notes\n";

constexpr const char* json_keys[] = {"cardioid_dbi",    "gaussian_dbi", "cos_n_dbi",
                                     "dipole_null_dbi", "kraus_dbi",    "tai_pereira_dbi"};

// The table's columns: three inputs, then the figures; all of one width so that rows stream.
constexpr const char* table_names[] = {"e_plane", "h_plane",     "level", "cardioid",   "gaussian",
                                       "cos_n",   "dipole_null", "kraus", "tai_pereira"};
constexpr const char* table_units[] = {"deg", "deg", "dB",  "dBi", "dBi",
                                       "dBi", "dBi", "dBi", "dBi"};

int column_width(const Output& output) {
  return std::max(11, output.decimals + 8);
}

void right(std::string& line, std::string_view cell, int width) {
  line += ' ';
  if (static_cast<int>(cell.size()) < width) line.append(width - cell.size(), ' ');
  line += cell;
}

std::string csv_cell(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::vector<std::string> reasons(const Estimates& estimates) {
  std::vector<std::string> out;
  for (const std::string& reason : estimates.reason)
    if (!reason.empty()) out.push_back(reason);
  return out;
}

int note_number(Output& output, const std::string& reason) {
  auto found = std::find(output.notes.begin(), output.notes.end(), reason);
  if (found == output.notes.end()) {
    output.notes.push_back(reason);
    return static_cast<int>(output.notes.size());
  }
  return static_cast<int>(found - output.notes.begin()) + 1;
}

std::string table_row(Output& output, const Set& set, const Estimates& estimates) {
  int width = column_width(output);
  std::string line;
  right(line, number_text(set.e_plane), width);
  right(line, number_text(set.h_plane), width);
  right(line, number_text(std::fabs(set.level)), width);
  for (int i = 0; i < figure_count; ++i) {
    std::string cell = estimates.value[i]
                           ? figure_text(*estimates.value[i], output.decimals)
                           : "[" + std::to_string(note_number(output, estimates.reason[i])) + "]";
    right(line, cell, width);
  }
  return line.substr(1) + '\n';
}

std::string csv_row(const Output& output, const Set& set, const Estimates& estimates) {
  std::string line = number_text(set.e_plane) + ',' + number_text(set.h_plane) + ',' +
                     number_text(std::fabs(set.level));
  for (int i = 0; i < figure_count; ++i) {
    line += ',';
    if (estimates.value[i]) line += figure_text(*estimates.value[i], output.decimals);
  }
  std::string notes;
  for (const std::string& reason : reasons(estimates))
    notes += (notes.empty() ? "" : "; ") + reason;
  return line + ',' + csv_cell(notes) + '\n';
}

std::string json_row(const Output& output, const Set& set, const Estimates& estimates) {
  std::string line = "{\"e_plane_deg\":" + number_text(set.e_plane) +
                     ",\"h_plane_deg\":" + number_text(set.h_plane) +
                     ",\"level_db\":" + number_text(std::fabs(set.level));
  for (int i = 0; i < figure_count; ++i) {
    line += ",\"";
    line += json_keys[i];
    line += "\":";
    line += estimates.value[i] ? figure_text(*estimates.value[i], output.decimals) : "null";
  }
  line += ",\"notes\":[";
  bool first = true;
  for (const std::string& reason : reasons(estimates)) {
    if (!first) line += ',';
    line += json_string(reason);
    first = false;
  }
  return line + "]}\n";
}

}  // namespace

std::string_view csv_header() {
  return csv_columns;
}

std::string figure_text(float x, int decimals) {
  // Wide enough for any float at up to 6 decimals, so the field never turns to asterisks.
  constexpr int width = 60;
  std::string field = dialogue::format_fixed(x, width, decimals);
  std::string text = field.substr(field.find_first_not_of(' '));
  if (decimals == 0 && !text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string header_text(const Output& output) {
  switch (output.format) {
    case Format::csv:
      return std::string(csv_columns);
    case Format::json:
      return "";
    case Format::table:
      break;
  }
  int width = column_width(output);
  std::string names, units;
  for (const char* name : table_names) right(names, name, width);
  for (const char* unit : table_units) right(units, unit, width);
  return names.substr(1) + '\n' + units.substr(1) + '\n';
}

std::string row_text(Output& output, const Set& set, const Estimates& estimates) {
  switch (output.format) {
    case Format::csv:
      return csv_row(output, set, estimates);
    case Format::json:
      return json_row(output, set, estimates);
    case Format::table:
      break;
  }
  return table_row(output, set, estimates);
}

std::string footer_text(const Output& output) {
  if (output.format != Format::table || output.notes.empty()) return "";
  std::string text = "\n";
  for (std::size_t i = 0; i < output.notes.size(); ++i)
    text += "[" + std::to_string(i + 1) + "] " + output.notes[i] + '\n';
  return text;
}

}  // namespace beamcalc

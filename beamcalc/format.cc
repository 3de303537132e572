#include "beamcalc/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "beamcalc/set_line.h"
#include "beamcalc/text_escape.h"
#include "fields/fixed_field.h"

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

void append_number(std::string& out, float x) {
  char buffer[number_chars_size];
  out.append(buffer, number_chars(x, buffer));
}

// A figure's text inside field, which must outlive it: the calculators' fixed field without its
// padding, so that it never turns to asterisks; no point at 0 decimals.
std::string_view figure_view(float x, int decimals, char (&field)[fields::fixed_text_room]) {
  std::size_t n = fields::fixed_text(x, decimals, field);
  if (decimals == 0 && n > 0 && field[n - 1] == '.') --n;
  return std::string_view(field, n);
}

void append_figure(std::string& out, float x, int decimals) {
  char field[fields::fixed_text_room];
  out += figure_view(x, decimals, field);
}

int note_number(Output& output, std::string_view reason) {
  auto found = std::find(output.notes.begin(), output.notes.end(), reason);
  if (found == output.notes.end()) {
    output.notes.emplace_back(reason);
    return static_cast<int>(output.notes.size());
  }
  return static_cast<int>(found - output.notes.begin()) + 1;
}

void table_row(std::string& out, Output& output, const models::Set& set,
               const models::Estimates& estimates) {
  int width = column_width(output);
  std::size_t start = out.size();
  char number[number_chars_size];
  for (float x : {set.e_plane, set.h_plane, std::fabs(set.level)})
    right(out, std::string_view(number, number_chars(x, number) - number), width);
  for (int i = 0; i < models::figure_count; ++i) {
    char field[fields::fixed_text_room];
    if (estimates.value[i])
      right(out, figure_view(*estimates.value[i], output.decimals, field), width);
    else
      right(out, "[" + std::to_string(note_number(output, estimates.reason[i])) + "]", width);
  }
  out.erase(start, 1);  // the first cell has no blank before it
  out += '\n';
}

void csv_row(std::string& out, const Output& output, const models::Set& set,
             const models::Estimates& estimates) {
  append_number(out, set.e_plane);
  out += ',';
  append_number(out, set.h_plane);
  out += ',';
  append_number(out, std::fabs(set.level));
  for (int i = 0; i < models::figure_count; ++i) {
    out += ',';
    if (estimates.value[i]) append_figure(out, *estimates.value[i], output.decimals);
  }
  out += ',';
  std::size_t notes = out.size();
  for (std::string_view reason : estimates.reason) {
    if (reason.empty()) continue;
    if (out.size() > notes) out += "; ";
    out += reason;
  }
  finish_csv_cell(out, notes);
  out += '\n';
}

void json_row(std::string& out, const Output& output, const models::Set& set,
              const models::Estimates& estimates) {
  out += "{\"e_plane_deg\":";
  append_number(out, set.e_plane);
  out += ",\"h_plane_deg\":";
  append_number(out, set.h_plane);
  out += ",\"level_db\":";
  append_number(out, std::fabs(set.level));
  for (int i = 0; i < models::figure_count; ++i) {
    out += ",\"";
    out += json_keys[i];
    out += "\":";
    if (estimates.value[i])
      append_figure(out, *estimates.value[i], output.decimals);
    else
      out += "null";
  }
  out += ",\"notes\":[";
  bool first = true;
  for (std::string_view reason : estimates.reason) {
    if (reason.empty()) continue;
    if (!first) out += ',';
    append_json_string(out, reason);
    first = false;
  }
  out += "]}\n";
}

}  // namespace

std::string_view csv_header() {
  return csv_columns;
}

std::string figure_text(float x, int decimals) {
  char field[fields::fixed_text_room];
  return std::string(figure_view(x, decimals, field));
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

void append_row(Output& output, const models::Set& set, const models::Estimates& estimates,
                std::string& out) {
  switch (output.format) {
    case Format::csv:
      csv_row(out, output, set, estimates);
      return;
    case Format::json:
      json_row(out, output, set, estimates);
      return;
    case Format::table:
      table_row(out, output, set, estimates);
      return;
  }
}

std::string row_text(Output& output, const models::Set& set, const models::Estimates& estimates) {
  std::string out;
  append_row(output, set, estimates, out);
  return out;
}

std::string footer_text(const Output& output) {
  if (output.format != Format::table || output.notes.empty()) return "";
  std::string text = "\n";
  for (std::size_t i = 0; i < output.notes.size(); ++i)
    text += "[" + std::to_string(i + 1) + "] " + visible_text(output.notes[i]) + '\n';
  return text;
}

}  // namespace beamcalc

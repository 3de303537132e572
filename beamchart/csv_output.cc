#include "beamchart/csv_output.h"

#include <cstdio>

#include "beamchart/number_text.h"
#include "dialogue/fixed_field.h"

namespace beamchart {

const std::string_view csv_header =
    "e_plane_deg,h_plane_deg,level_db,cardioid_db,gaussian_db,cos_n_db,dipole_null_db,"
    "kraus_3db_db,tai_pereira_3db_db\n";

namespace {

// The calculators' field of width 7 with 2 decimals, without its padding.
std::string field_text(const std::optional<float>& figure) {
  if (!figure) return "";
  std::string field = dialogue::format_fixed(*figure, 7, 2);
  return field.substr(field.find_first_not_of(' '));
}

std::string reference_text(double db) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", db);
  return buffer;
}

}  // namespace

std::string csv_text(std::span<const Row> rows) {
  std::string text(csv_header);
  for (const Row& row : rows) {
    text += number_text(row.e_plane) + ',' + number_text(row.h_plane) + ',' +
            number_text(row.level) + ',' + field_text(row.cardioid) + ',' +
            field_text(row.gaussian) + ',' + field_text(row.cos_n) + ',' +
            field_text(row.dipole_null) + ',' + reference_text(kraus_db(row.e_plane, row.h_plane)) +
            ',' + reference_text(tai_pereira_db(row.e_plane, row.h_plane)) + '\n';
  }
  return text;
}

}  // namespace beamchart

// The table: exact bytes, with figures as the calculators' fields show them.
#include "beamchart/csv_output.h"

#include <gtest/gtest.h>

#include <vector>

namespace beamchart {
namespace {

TEST(csv_text, shows_figures_as_printed_and_leaves_missing_ones_empty) {
  std::vector<Row> rows(3);
  rows[0] = {90, 90, 3, 7.29f, 7.09f, 7.77f, 5.8f};
  // Cos**N beyond its range and beamnull ended by a math error; -260.84 is printed as it is.
  rows[1] = {360, 360, 3, 0.08f, -260.84f, std::nullopt, std::nullopt};
  // 28.6 in single precision, a tie of the field's rounding and a figure too wide for it.
  rows[2] = {22, 28.6f, 0.5f, 0.125f, 0.375f, 12345.6f, std::nullopt};
  EXPECT_EQ(csv_text(rows),
            "e_plane_deg,h_plane_deg,level_db,cardioid_db,gaussian_db,cos_n_db,dipole_null_db,"
            "kraus_3db_db,tai_pereira_3db_db\n"
            "90,90,3,7.29,7.09,7.77,5.80,7.07,6.53\n"
            "360,360,3,0.08,-260.84,,,-4.97,-5.51\n"
            "22,28.6,0.5,0.12,0.38,*******,,18.17,17.48\n");
}

TEST(csv_text, is_the_header_alone_for_no_rows) {
  EXPECT_EQ(csv_text({}), csv_header);
}

}  // namespace
}  // namespace beamchart

// The sweep and its figures: the beamwidths it visits and which figures each input set gets.
#include "beamchart/sweep.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dialogue/fixed_field.h"

namespace beamchart {
namespace {

std::string field(const std::optional<float>& figure) {
  return figure ? dialogue::format_fixed(*figure, 7, 2) : "none";
}

TEST(point_count, counts_both_ends_and_stops_short_of_a_step_that_does_not_divide) {
  EXPECT_EQ(point_count(20, 340, 2), 161u);
  EXPECT_EQ(point_count(20, 20, 2), 1u);
  EXPECT_EQ(point_count(20, 25, 2), 3u);  // 20, 22, 24
  // (340 - 20) / 0.1 comes out a hair off 3200 in double; the end must still be reached.
  EXPECT_EQ(point_count(20, 340, 0.1), 3201u);
  EXPECT_EQ(point_count(0.1, 0.7, 0.1), 7u);
}

TEST(point_count, refuses_more_than_the_cap) {
  EXPECT_EQ(point_count(1, 1 + max_points - 1, 1), max_points);
  EXPECT_EQ(point_count(1, 1 + max_points, 1), 0u);
  EXPECT_EQ(point_count(1, 360, 1e-300), 0u);
}

TEST(sweep, steps_from_the_start_each_time_and_rounds_like_an_input) {
  ChartOptions o;
  o.from = 20;
  o.to = 340;
  o.step = 0.1;
  o.ratio = 1.3;
  std::vector<Row> rows = sweep(o);
  ASSERT_EQ(rows.size(), 3201u);
  EXPECT_EQ(rows[1234].e_plane, static_cast<float>(20 + 1234 * 0.1));
  EXPECT_EQ(rows.back().e_plane, 340.0f);
  EXPECT_EQ(rows[1234].h_plane,
            static_cast<float>(1.3 * static_cast<double>(static_cast<float>(20 + 1234 * 0.1))));
  EXPECT_EQ(rows[7].level, 10.0f);
}

struct figures_case {
  float e, h, level;
  const char* cardioid;
  const char* gaussian;
  const char* cos_n;
  const char* dipole_null;
};

class figures : public ::testing::TestWithParam<figures_case> {};

// The fields the calculators print for the same sets (their worked values), and "none" where a
// calculator prints nothing or ends with a math error.
TEST_P(figures, are_those_the_calculators_print) {
  const figures_case& c = GetParam();
  Row row = evaluate(c.e, c.h, c.level);
  EXPECT_EQ(field(row.cardioid), c.cardioid);
  EXPECT_EQ(field(row.gaussian), c.gaussian);
  EXPECT_EQ(field(row.cos_n), c.cos_n);
  EXPECT_EQ(field(row.dipole_null), c.dipole_null);
}

INSTANTIATE_TEST_SUITE_P(
    , figures,
    ::testing::Values(figures_case{90, 90, 3, "   7.29", "   7.09", "   7.77", "   5.80"},
                      figures_case{60, 60, 10, "  15.34", "  15.36", "  15.32", "  15.34"},
                      figures_case{120, 150, 10, "   8.56", "   8.68", "   8.23", "   8.51"},
                      // Cos**N stops at 180 degrees; beamnull still runs at 180 and ends past it.
                      figures_case{180, 180, 10, "   6.36", "   6.51", "none", "   9.81"},
                      figures_case{180, 90, 3, "   4.64", "   4.64", "none", "  10.83"},
                      figures_case{200, 90, 3, "   4.27", "   4.20", "none", "none"},
                      figures_case{360, 360, 3, "   0.08", "-260.84", "none", "none"},
                      // Below 0 dB is still a figure the calculator prints.
                      figures_case{100, 120, 3, "   5.89", "   5.78", "   6.52", " -14.18"},
                      // A bracket that goes negative: beamnull ends with a math error.
                      figures_case{105, 120, 3, "   5.74", "   5.64", "   6.39", "none"},
                      // An H-plane quarter angle past 90 degrees: beamtrio ends before any record,
                      // and so does beamnull.
                      figures_case{90, 400, 3, "none", "none", "none", "none"},
                      // A math error in the Cos**N step leaves the two records written before it.
                      figures_case{-200, 100, 3, "   4.07", "   4.00", "none", "none"}));

TEST(references, are_the_3_db_formulas_in_decibels) {
  EXPECT_NEAR(kraus_db(90, 90), 10 * std::log10(41253.0 / 8100), 1e-12);
  EXPECT_NEAR(tai_pereira_db(60, 120), 10 * std::log10(72815.0 / 18000), 1e-12);
}

}  // namespace
}  // namespace beamchart

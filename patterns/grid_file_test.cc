// The grid CSV of a whole sphere: the bytes written, what the reader takes back, and every
// refusal with its line and message.
#include "patterns/grid_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace patterns {
namespace {

auto param_name = [](const auto& info) { return std::string(info.param.name); };

SpherePattern read_ok(const std::string& text) {
  SpherePattern s;
  ReadError error;
  EXPECT_TRUE(read_grid(text, &s, &error)) << error.line << ": " << error.message;
  return s;
}

// A sphere at step degrees with a planted beam towards theta 60, phi 120, no field straight down
// and a level at every other point that tells its direction apart.
SpherePattern planted_sphere(double step, SphereLevels levels) {
  SpherePattern s;
  s.levels = levels;
  for (double t = 0; t <= 180; t += step) s.theta_deg.push_back(t);
  for (double p = 0; p < 360; p += step) s.phi_deg.push_back(p);
  for (double t : s.theta_deg)
    for (double p : s.phi_deg) {
      float level =
          t == 0     ? 1.5f
          : t == 180 ? -INFINITY
                     : static_cast<float>(-0.01 * std::fabs(t - 60) - 0.003 * std::fabs(p - 120));
      s.level_db.push_back(level);
    }
  return s;
}

TEST(GridFile, WritesTheLevelsKindAPoleOnceAndTheShortestNumbers) {
  SpherePattern s;
  s.theta_deg = {0, 90, 180};
  s.phi_deg = {0, 180};
  s.level_db = {-3, -3, 5.5f, 0.1f, -INFINITY, -INFINITY};
  s.levels = SphereLevels::power_gain;
  EXPECT_EQ(write_grid(s),
            "theta_deg,phi_deg,gain_dbi\n0,0,-3\n90,0,5.5\n90,180,0.1\n180,0,-inf\n");
  s.levels = SphereLevels::directive_gain;
  s.level_db[3] = NAN;  // a point missing from the grid is left out
  EXPECT_EQ(write_grid(s), "theta_deg,phi_deg,level_db\n0,0,-3\n90,0,5.5\n180,0,-inf\n");
}

TEST(GridFile, ReadsBackWhatItWrote) {
  for (SphereLevels levels : {SphereLevels::power_gain, SphereLevels::relative})
    for (double step : {15.0, 2.5}) {
      SpherePattern s = planted_sphere(step, levels);
      SpherePattern back = read_ok(write_grid(s));
      EXPECT_EQ(back.theta_deg, s.theta_deg);
      EXPECT_EQ(back.phi_deg, s.phi_deg);
      EXPECT_EQ(back.level_db, s.level_db);
      EXPECT_EQ(back.levels, levels);
      EXPECT_TRUE(back.notes.empty());
    }
}

TEST(GridFile, TakesRowsInAnyOrderAndAPolesMeanPower) {
  SpherePattern s = read_ok(
      "\xEF\xBB\xBF\r\n Theta_Deg , PHI_deg ,Level_dB\r\n"
      "90,180,-1\r\n\r\n180,0,-inf\r\n0,180,-10\r\n90,0,2.5\r\n0,0,0\r\n0,360,0\r\n");
  EXPECT_EQ(s.theta_deg, (std::vector<double>{0, 90, 180}));
  EXPECT_EQ(s.phi_deg, (std::vector<double>{0, 180}));
  float pole = static_cast<float>(10 * std::log10((1 + 0.1) / 2));
  EXPECT_EQ(s.level_db, (std::vector<float>{pole, pole, 2.5f, -1, -INFINITY, -INFINITY}));
  EXPECT_EQ(s.levels, SphereLevels::relative);
  EXPECT_FALSE(s.frequency_mhz);
}

TEST(GridFile, TakesAPolesMeanPowerWhereThePowersThemselvesOverflow) {
  SpherePattern s = read_ok("theta_deg,phi_deg,gain_dbi\n0,0,3603\n0,180,3600\n90,0,1\n90,180,1\n");
  EXPECT_NEAR(s.level_db[0], 3600 + 10 * std::log10((std::pow(10, 0.3) + 1) / 2), 1e-3);
  EXPECT_EQ(s.level_db[1], s.level_db[0]);
}

TEST(GridFile, LeavesAMissingPointOutWithANote) {
  SpherePattern s = read_ok("theta_deg,phi_deg,gain_dbi\n0,0,1\n45,0,2\n45,90,3\n90,90,4\n");
  EXPECT_EQ(s.theta_deg, (std::vector<double>{0, 45, 90}));
  EXPECT_EQ(s.phi_deg, (std::vector<double>{0, 90}));
  EXPECT_TRUE(std::isnan(s.level_db[4]));
  EXPECT_EQ(s.notes,
            (std::vector<std::string>{"grid: 1 of its 6 points are missing, so it is incomplete"}));
}

struct GridRefusal {
  const char* name;
  const char* text;
  std::size_t line;
  const char* message;
};

class GridRefused : public ::testing::TestWithParam<GridRefusal> {};

TEST_P(GridRefused, NamesTheLineAndWhatIsWrong) {
  const GridRefusal& c = GetParam();
  SpherePattern s;
  ReadError error;
  ASSERT_FALSE(read_grid(c.text, &s, &error));
  EXPECT_EQ(error.line, c.line);
  EXPECT_EQ(error.message, c.message);
}

constexpr const char* header_message =
    "a grid's header is theta_deg,phi_deg,gain_dbi or theta_deg,phi_deg,level_db";

INSTANTIATE_TEST_SUITE_P(
    Grids, GridRefused,
    ::testing::Values(
        GridRefusal{"empty", "", 1, header_message},
        GridRefusal{"third_name", "\ntheta_deg,phi_deg,gain_db\n0,0,1\n", 2, header_message},
        GridRefusal{"fourth_column", "theta_deg,phi_deg,gain_dbi,x\n", 1, header_message},
        GridRefusal{"no_rows", "theta_deg,phi_deg,gain_dbi\n\n", 2, "the grid has no rows"},
        GridRefusal{"two_fields", "theta_deg,phi_deg,gain_dbi\n0,0\n", 2,
                    "a grid row is theta,phi,level"},
        GridRefusal{"four_fields", "theta_deg,phi_deg,gain_dbi\n0,0,1,2\n", 2,
                    "a grid row is theta,phi,level"},
        GridRefusal{"theta_not_a_number", "theta_deg,phi_deg,gain_dbi\n0,0,1\nx,0,1\n", 3,
                    "theta is not a number"},
        GridRefusal{"decimal_comma_level", "theta_deg,phi_deg,gain_dbi\n0;0;1,5\n", 2,
                    "a grid row is theta,phi,level"},
        GridRefusal{"level_infinite", "theta_deg,phi_deg,gain_dbi\n0,0,inf\n", 2,
                    "the level is not a number"},
        GridRefusal{"level_beyond_single", "theta_deg,phi_deg,gain_dbi\n0,0,1e39\n", 2,
                    "the level is out of range"},
        GridRefusal{"theta_below_0", "theta_deg,phi_deg,gain_dbi\n-5,0,1\n", 2,
                    "theta -5 lies outside 0 to 180"},
        GridRefusal{"phi_beyond_360", "theta_deg,phi_deg,gain_dbi\n5,360.5,1\n", 2,
                    "phi 360.5 lies outside -360 to 360"},
        GridRefusal{"direction_twice", "theta_deg,phi_deg,gain_dbi\n90,-90,1\n0,0,0\n90,270,2\n", 4,
                    "the direction theta 90, phi 270 is given twice with different levels"},
        GridRefusal{"too_sparse", "theta_deg,phi_deg,gain_dbi\n10,10,1\n20,20,1\n30,30,1\n", 4,
                    "the points fill less than half of the grid of their thetas and phis"}),
    param_name);

}  // namespace
}  // namespace patterns

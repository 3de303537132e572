// The reference patterns at directions where their definitions give the power outright: the
// peak, half power at half each width, the caps and floors, and the sense of tilt and squint.
#include "patterns/reference_patterns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace patterns {
namespace {

ReferencePattern pattern(ReferenceKind kind, double phi_deg, double elevation_deg) {
  ReferencePattern r;
  r.kind = kind;
  r.peak_phi_deg = phi_deg;
  r.peak_elevation_deg = elevation_deg;
  r.n = 3;
  r.horizontal_width_deg = 60;
  r.vertical_width_deg = 8;
  r.front_to_back_db = 25;
  r.vertical_floor_db = 18;
  return r;
}

struct Point {
  const char* name;
  ReferencePattern pattern;
  Direction direction;
  double power;
};

const double half = 0.5, quarter_db = std::pow(10, -0.3);

// Peaks squinted to phi 20 and tilted 4 degrees down (theta 94) unless said otherwise.
const Point points[] = {
    {"dipole_broadside", pattern(ReferenceKind::short_dipole, 0, 0), {90, 77}, 1},
    {"dipole_30_from_axis", pattern(ReferenceKind::short_dipole, 0, 0), {30, 0}, 0.25},
    {"dipole_pole", pattern(ReferenceKind::short_dipole, 0, 0), {0, 45}, 0},
    {"cos_n_peak", pattern(ReferenceKind::cos_n, 20, -4), {94, 20}, 1},
    {"cos_n_60_off_in_elevation", pattern(ReferenceKind::cos_n, 20, -4), {34, 20}, 0.125},
    {"cos_n_behind", pattern(ReferenceKind::cos_n, 20, -4), {86, 200}, 0},
    {"gaussian_peak", pattern(ReferenceKind::gaussian, 20, -4), {94, 20}, 1},
    {"gaussian_half_width_left", pattern(ReferenceKind::gaussian, 20, -4), {94, 50}, half},
    {"gaussian_half_width_right", pattern(ReferenceKind::gaussian, 20, -4), {94, 350}, half},
    {"gaussian_half_height_up", pattern(ReferenceKind::gaussian, 20, -4), {90, 20}, half},
    {"gaussian_half_height_down", pattern(ReferenceKind::gaussian, 20, -4), {98, 20}, half},
    {"product_peak", pattern(ReferenceKind::product, 20, -4), {94, 20}, 1},
    {"product_back", pattern(ReferenceKind::product, 20, -4), {94, 200}, std::pow(10, -2.5)},
    {"product_vertical_floor",
     pattern(ReferenceKind::product, 20, -4),
     {150, 20},
     std::pow(10, -1.8)},
    {"sector_peak", pattern(ReferenceKind::sector, 20, -4), {94, 20}, 1},
    {"sector_half_width", pattern(ReferenceKind::sector, 20, -4), {94, 50}, quarter_db},
    {"sector_half_height", pattern(ReferenceKind::sector, 20, -4), {90, 20}, quarter_db},
    {"sector_vertical_floor", pattern(ReferenceKind::sector, 20, -4), {60, 20}, std::pow(10, -1.8)},
    {"sector_capped_behind", pattern(ReferenceKind::sector, 20, -4), {60, 200}, std::pow(10, -2.5)},
};

class PointTest : public testing::TestWithParam<Point> {};

TEST_P(PointTest, PowerFromTheDefinition) {
  const Point& c = GetParam();
  EXPECT_NEAR(reference_power(c.pattern, c.direction), c.power, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(ReferencePatterns, PointTest, testing::ValuesIn(points),
                         [](const auto& info) { return std::string(info.param.name); });

// Sampled: theta 0 to 180 (or 90) and phi 0 to 360 less a step, each pole one level.
TEST(ReferencePatterns, SampledGrid) {
  ReferencePattern r = pattern(ReferenceKind::gaussian, 20, -4);
  SpherePattern s = sample_reference(r, 2, 90);
  ASSERT_EQ(s.theta_deg.size(), 46u);
  ASSERT_EQ(s.phi_deg.size(), 180u);
  EXPECT_EQ(s.theta_deg.back(), 90);
  EXPECT_EQ(s.phi_deg.back(), 358);
  for (std::size_t j = 0; j < s.phi_deg.size(); ++j)
    EXPECT_EQ(level_at(s, 0, j), level_at(s, 0, 0));
  EXPECT_EQ(level_at(s, 45, 10), static_cast<float>(10 * std::log10(reference_power(r, {90, 20}))));
}

}  // namespace
}  // namespace patterns

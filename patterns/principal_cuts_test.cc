// The peak and the principal cuts of whole spheres: planted beams, tilts, squints and lobes,
// read back where the cuts meet grid points; and the interpolation between grid points.
#include "patterns/principal_cuts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "patterns/reference_patterns.h"

namespace patterns {
namespace {

double db(double ratio) {
  return 10 * std::log10(ratio);
}

// The level of the cut's sample at angle_deg; NaN when there is none.
double level_at_angle(const Cut& cut, double angle_deg) {
  for (std::size_t k = 0; k < cut.angle_deg.size(); ++k)
    if (cut.angle_deg[k] == static_cast<float>(angle_deg)) return cut.level_db[k];
  return NAN;
}

double reference_db(const ReferencePattern& r, double theta_deg, double phi_deg) {
  return db(reference_power(r, {theta_deg, phi_deg}));
}

ReferencePattern sector(double phi_deg, double elevation_deg, double width_deg = 65) {
  ReferencePattern r;
  r.kind = ReferenceKind::sector;
  r.horizontal_width_deg = width_deg;
  r.vertical_width_deg = 10;
  r.front_to_back_db = 30;
  r.vertical_floor_db = 20;
  r.peak_phi_deg = phi_deg;
  r.peak_elevation_deg = elevation_deg;
  return r;
}

// A sector beam squinted 10 degrees counter-clockwise and tilted 6 degrees down, on a 1-degree
// grid: the peak and both cuts through it show the tilt and the squint exactly.
TEST(PrincipalCuts, TiltedSquintedPeak) {
  ReferencePattern r = sector(10, -6);
  PrincipalCuts cuts = principal_cuts(sample_reference(r, 1));
  EXPECT_EQ(cuts.peak.theta_deg, 96);
  EXPECT_EQ(cuts.peak.phi_deg, 10);
  const Cut& v = cuts.vertical;
  const Cut& h = cuts.horizontal;
  ASSERT_TRUE(v.full_circle && h.full_circle);
  ASSERT_EQ(v.angle_deg.size(), 360u);
  ASSERT_EQ(h.angle_deg.size(), 360u);
  EXPECT_EQ(v.angle_deg.front(), -180);
  EXPECT_EQ(h.angle_deg.front(), 0);
  EXPECT_EQ(v.angle_deg[peak_sample(v)], -6);
  EXPECT_EQ(h.angle_deg[peak_sample(h)], 10);
  // Every vertical sample is a grid point of the peak's vertical plane: ahead at theta 90 - el,
  // over the top and under the bottom on the far side, at phi 190.
  for (int el = -180; el < 180; ++el) {
    double theta = el > 90 ? el - 90 : el < -90 ? 270 + el : 90 - el;
    double phi = el > 90 || el < -90 ? 190 : 10;
    EXPECT_NEAR(level_at_angle(v, el), reference_db(r, theta, phi), 1e-4) << el;
  }
  // The horizontal circle crosses the vertical plane at the peak and opposite it, and meets the
  // horizon a quarter turn either side.
  EXPECT_NEAR(level_at_angle(h, 10), 0, 1e-6);
  EXPECT_NEAR(level_at_angle(h, 190), reference_db(r, 84, 190), 1e-4);
  EXPECT_NEAR(level_at_angle(v, 174), reference_db(r, 84, 190), 1e-4);
  EXPECT_NEAR(level_at_angle(h, 100), reference_db(r, 90, 100), 1e-4);
  EXPECT_NEAR(level_at_angle(h, 280), reference_db(r, 90, 280), 1e-4);
}

// The horizontal cut of that beam, off the grid's points but for the four above, follows the
// great circle through the peak at right angles to its vertical plane: the direction
// cos(a) u + sin(a) n at horizontal angle 10 + a, with u the peak and n the horizontal
// direction at phi 100. Bilinear in power between points of a 1-degree grid, a level lies
// within a few hundredths of a dB of the pattern's own, or a few tenths at the corners where
// the model's caps take over.
TEST(PrincipalCuts, HorizontalCutOfATiltedBeamFollowsItsGreatCircle) {
  ReferencePattern r = sector(10, -6);
  Cut h = principal_cuts(sample_reference(r, 1)).horizontal;
  const double degree = std::acos(-1.0) / 180;
  double t = 96 * degree, p = 10 * degree;
  double u[3] = {std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)};
  double n[3] = {-std::sin(p), std::cos(p), 0};
  for (int angle = 0; angle < 360; ++angle) {
    double a = (angle - 10) * degree;
    double x = std::cos(a) * u[0] + std::sin(a) * n[0], y = std::cos(a) * u[1] + std::sin(a) * n[1];
    double z = std::cos(a) * u[2];
    double theta = std::acos(z) / degree, phi = std::atan2(y, x) / degree;
    double expected = reference_db(r, theta, phi < 0 ? phi + 360 : phi);
    EXPECT_NEAR(level_at_angle(h, angle), expected, expected > -20 ? 0.05 : 0.5) << angle;
  }
}

// A beam ahead at phi 0 with a lobe 10 dB down at phi 60, to the left seen from above: Planet
// horizontal angles run counter-clockwise, so the lobe lies at horizontal angle 60, not 300.
TEST(PrincipalCuts, LobeToTheLeftSeenFromAbove) {
  ReferencePattern beam = sector(0, 0, 20), lobe = sector(60, 0, 20);
  SpherePattern s = sample_reference(beam, 1);
  for (std::size_t i = 0; i < s.theta_deg.size(); ++i)
    for (std::size_t j = 0; j < s.phi_deg.size(); ++j) {
      Direction d{s.theta_deg[i], i == 0 || i + 1 == s.theta_deg.size() ? 0 : s.phi_deg[j]};
      s.level_db[i * s.phi_deg.size() + j] =
          static_cast<float>(db(reference_power(beam, d) + 0.1 * reference_power(lobe, d)));
    }
  EXPECT_EQ(phi_of_horizontal_angle(60), 60);
  EXPECT_EQ(horizontal_angle_of_phi(300), 300);
  EXPECT_EQ(phi_of_horizontal_angle(-90), 270);
  Cut h = principal_cuts(s).horizontal;
  double lobe_side = level_at_angle(h, 60), other_side = level_at_angle(h, 300);
  EXPECT_NEAR(lobe_side, db(reference_power(beam, {90, 60}) + 0.1), 1e-4);
  EXPECT_NEAR(other_side,
              db(reference_power(beam, {90, 300}) + 0.1 * reference_power(lobe, {90, 300})), 1e-4);
  EXPECT_GT(lobe_side, other_side + 5);
  // On the horizon each horizontal sample is the grid point at its own azimuth.
  for (int a = 0; a < 360; ++a) EXPECT_EQ(level_at_angle(h, a), s.level_db[90 * 360 + a]) << a;
}

// A beam straight up on a grid of the upper hemisphere: the peak at the pole with phi 0, the
// cuts leave out what lies below the horizon.
TEST(PrincipalCuts, UpperHemisphereGrid) {
  ReferencePattern r;
  r.kind = ReferenceKind::cos_n;
  r.n = 4;
  r.peak_elevation_deg = 90;
  PrincipalCuts cuts = principal_cuts(sample_reference(r, 2, 90));
  EXPECT_EQ(cuts.peak.theta_deg, 0);
  EXPECT_EQ(cuts.peak.phi_deg, 0);
  for (const Cut* cut : {&cuts.vertical, &cuts.horizontal}) {
    EXPECT_FALSE(cut->full_circle);
    ASSERT_EQ(cut->angle_deg.size(), 91u);
    EXPECT_EQ(cut->level_db[peak_sample(*cut)], 0);
  }
  // From the horizon ahead over the top to the horizon behind, which wraps round to -180.
  EXPECT_EQ(cuts.vertical.angle_deg[0], -180);
  EXPECT_EQ(cuts.vertical.angle_deg[1], 0);
  EXPECT_EQ(cuts.vertical.angle_deg.back(), 178);
  EXPECT_NEAR(level_at_angle(cuts.vertical, 30), 4 * db(std::cos(60 * std::acos(-1.0) / 180)),
              1e-4);
}

// The first of tied maxima in theta-major order.
TEST(PrincipalCuts, TiedPeaksTakeTheFirst) {
  SpherePattern s = sample_reference({}, 10);
  s.level_db.assign(s.level_db.size(), -20);
  s.level_db[12 * 36 + 7] = 3;
  s.level_db[5 * 36 + 30] = 3;
  s.level_db[5 * 36 + 31] = 3;
  PrincipalCuts cuts = principal_cuts(s);
  EXPECT_EQ(cuts.peak.theta_deg, 50);
  EXPECT_EQ(cuts.peak.phi_deg, 300);
}

// A grid of theta 0, 60, 120, 180 and phi 0, 90, 180, 270 whose levels are all distinct off
// the poles.
SpherePattern small_grid(bool round) {
  SpherePattern s;
  s.theta_deg = {0, 60, 120, 180};
  s.phi_deg = round ? std::vector<double>{0, 90, 180, 270} : std::vector<double>{0, 90, 180};
  for (int i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < s.phi_deg.size(); ++j)
      s.level_db.push_back(i == 0 ? 5.0f : i == 3 ? -5.0f : static_cast<float>(i * 4 - j));
  return s;
}

double p(double level_db) {
  return std::pow(10, level_db / 10);
}

struct Interpolation {
  const char* name;
  bool round;
  Direction direction;
  std::optional<double> power;
};

const Interpolation interpolations[] = {
    {"grid_point", true, {60, 90}, p(3)},
    {"pole_any_phi", true, {0, 123}, p(5)},
    {"between_phis", true, {120, 45}, (p(8) + p(7)) / 2},
    {"between_thetas", true, {90, 180}, (p(2) + p(6)) / 2},
    {"quarter_across_both",
     true,
     {75, 22.5},
     0.75 * (0.75 * p(4) + 0.25 * p(3)) + 0.25 * (0.75 * p(8) + 0.25 * p(7))},
    {"round_from_last_phi", true, {60, 315}, (p(1) + p(4)) / 2},
    {"near_the_pole", true, {30, 90}, (p(5) + p(3)) / 2},
    {"outside_partial_phi", false, {60, 315}, std::nullopt},
    {"inside_partial_phi", false, {60, 135}, (p(3) + p(2)) / 2},
};

class InterpolationTest : public testing::TestWithParam<Interpolation> {};

TEST_P(InterpolationTest, BilinearInPower) {
  const Interpolation& c = GetParam();
  std::optional<double> power = power_at(small_grid(c.round), c.direction);
  ASSERT_EQ(power.has_value(), c.power.has_value());
  if (c.power) {
    EXPECT_NEAR(*power / *c.power, 1, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(PrincipalCuts, InterpolationTest, testing::ValuesIn(interpolations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrincipalCuts, NoPowerBeyondTheLastRing) {
  SpherePattern s = small_grid(true);
  s.theta_deg = {0, 30, 60, 90};
  EXPECT_FALSE(power_at(s, {91, 0}));
  EXPECT_TRUE(power_at(s, {90, 0}));
}

// A point the input did not give (NaN) is never the peak and spoils only the directions
// between it and its neighbours, not the grid points beside it.
TEST(PrincipalCuts, AHoleIsNoPeakAndNoPower) {
  SpherePattern s = sample_reference({}, 10);
  std::size_t m = s.phi_deg.size();
  s.level_db[0 * m + 0] = NAN;   // the pole
  s.level_db[9 * m + 3] = NAN;   // theta 90, phi 30
  s.level_db[9 * m + 18] = 1.5;  // theta 90, phi 180: the peak
  EXPECT_EQ(peak_point(s), 9 * m + 18);
  std::optional<double> beside = power_at(s, {90, 40});
  ASSERT_TRUE(beside);
  EXPECT_NEAR(db(*beside), level_at(s, 9, 4), 1e-9);
  EXPECT_FALSE(power_at(s, {90, 35}));
  EXPECT_FALSE(power_at(s, {95, 30}));
}

}  // namespace
}  // namespace patterns

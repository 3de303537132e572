// The directivity of whole spheres: analytic patterns sampled at half a degree, against closed
// forms and against a midpoint rule over azimuth and elevation written here from the formulas.
#include "patterns/sphere_directivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "patterns/reference_patterns.h"

namespace patterns {
namespace {

using std::numbers::pi;
constexpr double degree = pi / 180;

double db(double ratio) {
  return 10 * std::log10(ratio);
}

ReferencePattern cos_n(double n, double elevation_deg = 90, double phi_deg = 0) {
  ReferencePattern r;
  r.kind = ReferenceKind::cos_n;
  r.n = n;
  r.peak_elevation_deg = elevation_deg;
  r.peak_phi_deg = phi_deg;
  return r;
}

struct ClosedForm {
  const char* name;
  ReferencePattern pattern;
  double theta_last_deg;
  double directivity;  // the ratio, from the closed form
};

// cos^n of the angle from the peak over its hemisphere: 4 pi / (2 pi / (n + 1)) = 2 (n + 1),
// wherever the peak points. A short dipole: 1.5 over the sphere; over the upper half-space
// alone, where it radiates half its power, 3.
const ClosedForm closed_forms[] = {
    {"short_dipole", {}, 180, 1.5},
    {"short_dipole_upper_half", {}, 90, 3},
    {"cos1_zenith", cos_n(1), 180, 4},
    {"cos2_zenith", cos_n(2), 180, 6},
    {"cos5_zenith", cos_n(5), 180, 12},
    {"cos10_zenith", cos_n(10), 180, 22},
    {"cos20_zenith", cos_n(20), 180, 42},
    {"cos20_zenith_upper_half", cos_n(20), 90, 42},
    {"cos20_horizon", cos_n(20, 0, 0), 180, 42},
    {"cos20_tilted_squinted", cos_n(20, -7, 33), 180, 42},
    {"cos12_nadir", cos_n(12, -90), 180, 26},
};

class ClosedFormTest : public testing::TestWithParam<ClosedForm> {};

TEST_P(ClosedFormTest, WithinAThousandthOfADecibel) {
  const ClosedForm& c = GetParam();
  SphereDirectivity d = sphere_directivity(sample_reference(c.pattern, 0.5, c.theta_last_deg));
  ASSERT_TRUE(d.directivity_dbi && d.error_db);
  double error = std::fabs(*d.directivity_dbi - db(c.directivity));
  EXPECT_LT(error, 0.001);
  // The estimate from twice the step bounds the true error.
  EXPECT_LE(error, *d.error_db);
  EXPECT_LT(*d.error_db, 0.01);
  EXPECT_FALSE(d.gain_dbi || d.efficiency_percent);
  EXPECT_EQ(d.notes.size(), c.theta_last_deg == 90 ? 1u : 0u);
}

// At coarser steps too, wherever the peak lies on a grid point: the estimate covers the
// integral, not a peak that falls between points.
TEST_P(ClosedFormTest, EstimateBoundsTheErrorAtCoarserSteps) {
  const ClosedForm& c = GetParam();
  for (double step : {1, 2, 3, 5, 10}) {
    Direction peak = vertical_plane_direction(c.pattern.peak_phi_deg, c.pattern.peak_elevation_deg);
    bool on_grid = std::fabs(std::remainder(peak.theta_deg, step)) < 1e-9 &&
                   std::fabs(std::remainder(peak.phi_deg, step)) < 1e-9;
    if (!on_grid) continue;
    SCOPED_TRACE(step);
    SphereDirectivity d = sphere_directivity(sample_reference(c.pattern, step, c.theta_last_deg));
    ASSERT_TRUE(d.directivity_dbi && d.error_db);
    EXPECT_LE(std::fabs(*d.directivity_dbi - db(c.directivity)), *d.error_db);
  }
}

INSTANTIATE_TEST_SUITE_P(SphereDirectivity, ClosedFormTest, testing::ValuesIn(closed_forms),
                         [](const auto& info) { return std::string(info.param.name); });

// The same formulas as reference_patterns.cc, written again from their definitions, in the
// azimuth az from the peak and the elevation el from the peak's, both in degrees.
double product(double az, double el) {
  double e = std::pow(10, -0.6), s = std::pow(10, -2.5);
  double a = std::log(0.5) / std::log((1 + std::cos(45 * degree)) / 2);
  double b = std::log(0.5) / std::log(std::cos(10 * degree));
  double v = std::fabs(el) < 90 ? std::pow(std::cos(el * degree), b) : 0;
  return ((1 - e) * std::pow((1 + std::cos(az * degree)) / 2, a) + e) * ((1 - s) * v + s);
}
double sector(double az, double el) {
  double h = std::min(12 * (az / 65) * (az / 65), 30.0);
  double v = std::min(12 * (el / 10) * (el / 10), 20.0);
  return std::pow(10, -std::min(h + v, 30.0) / 10);
}
double gaussian(double az, double el) {
  return std::pow(0.5, (az / 30) * (az / 30) + (el / 4) * (el / 4));
}

// The midpoint rule over azimuth and elevation at a tenth of a degree for a beam whose peak
// is at azimuth 0 and elevation tilt_deg.
double midpoint_directivity(double (*power)(double, double), double tilt_deg) {
  const int n = 1800;
  const double h = 180.0 / n;
  double sum = 0;
  for (int j = 0; j < n; ++j) {
    double el = -90 + (j + 0.5) * h, w = std::cos(el * degree);
    for (int i = 0; i < 2 * n; ++i) sum += power(-180 + (i + 0.5) * h, el - tilt_deg) * w;
  }
  return 4 * pi / (sum * (h * degree) * (h * degree));
}

struct Sampled {
  const char* name;
  ReferenceKind kind;
  double (*power)(double, double);
  double horizontal_width_deg, vertical_width_deg, front_to_back_db, vertical_floor_db;
  double tilt_deg;
};

// A sector panel by the product of a front-to-back and an elevation factor, the system-level
// simulation sector model with a downtilt, and a fan-shaped Gaussian beam of unequal widths.
const Sampled sampled[] = {
    {"product", ReferenceKind::product, product, 90, 20, 6, 25, 0},
    {"sector_tilted", ReferenceKind::sector, sector, 65, 10, 30, 20, -6},
    {"gaussian_fan", ReferenceKind::gaussian, gaussian, 60, 8, 0, 0, 3},
};

class SampledTest : public testing::TestWithParam<Sampled> {};

TEST_P(SampledTest, AgreesWithTheMidpointRule) {
  const Sampled& c = GetParam();
  ReferencePattern r;
  r.kind = c.kind;
  r.horizontal_width_deg = c.horizontal_width_deg;
  r.vertical_width_deg = c.vertical_width_deg;
  r.front_to_back_db = c.front_to_back_db;
  r.vertical_floor_db = c.vertical_floor_db;
  r.peak_elevation_deg = c.tilt_deg;
  SphereDirectivity d = sphere_directivity(sample_reference(r, 0.5));
  ASSERT_TRUE(d.directivity_dbi && d.error_db);
  double error = std::fabs(*d.directivity_dbi - db(midpoint_directivity(c.power, c.tilt_deg)));
  EXPECT_LT(error, 0.005);
  EXPECT_LE(error, *d.error_db);
}

INSTANTIATE_TEST_SUITE_P(SphereDirectivity, SampledTest, testing::ValuesIn(sampled),
                         [](const auto& info) { return std::string(info.param.name); });

// The product with a 6 dB front-to-back ratio: 10.80 dBi over the whole sphere.
TEST(SphereDirectivity, ProductOfASectorPanel) {
  ReferencePattern r;
  r.kind = ReferenceKind::product;
  r.horizontal_width_deg = 90;
  r.vertical_width_deg = 20;
  r.front_to_back_db = 6;
  r.vertical_floor_db = 25;
  SphereDirectivity d = sphere_directivity(sample_reference(r, 0.5));
  ASSERT_TRUE(d.directivity_dbi);
  EXPECT_NEAR(*d.directivity_dbi, 10.80, 0.005);
}

// Absolute gains 4.2 dB below the directivity: a short dipole of 38 % efficiency, whatever
// the levels' offset.
TEST(SphereDirectivity, EfficiencyOfAScaledAbsoluteGrid) {
  SpherePattern s = sample_reference({}, 0.5);
  for (float& level : s.level_db) level += static_cast<float>(db(1.5) - 4.2);
  s.levels = SphereLevels::power_gain;
  SphereDirectivity d = sphere_directivity(s);
  ASSERT_TRUE(d.directivity_dbi && d.gain_dbi && d.efficiency_percent);
  EXPECT_NEAR(*d.directivity_dbi, db(1.5), 0.001);
  EXPECT_NEAR(*d.gain_dbi, db(1.5) - 4.2, 1e-5);
  EXPECT_NEAR(*d.efficiency_percent, 100 * std::pow(10, -0.42), 0.03);

  s.levels = SphereLevels::directive_gain;
  d = sphere_directivity(s);
  EXPECT_TRUE(d.directivity_dbi);
  EXPECT_FALSE(d.gain_dbi || d.efficiency_percent);
}

struct Partial {
  const char* name;
  double theta_last_deg;
  double phi_last_deg;
};

// Grids that miss part of the sphere other than the lower half: no integral, and a note.
const Partial partial[] = {
    {"quarter_of_phi", 180, 90},
    {"theta_to_120", 120, 359},
    {"phi_to_350_by_1", 180, 350},
};

class PartialTest : public testing::TestWithParam<Partial> {};

TEST_P(PartialTest, GivesNoDirectivity) {
  const Partial& c = GetParam();
  SpherePattern s = sample_reference({}, 1, c.theta_last_deg);
  s.phi_deg.resize(static_cast<std::size_t>(c.phi_last_deg) + 1);
  s.level_db.assign(s.theta_deg.size() * s.phi_deg.size(), 0);
  s.levels = SphereLevels::power_gain;
  SphereDirectivity d = sphere_directivity(s);
  EXPECT_EQ(sphere_cover(s), SphereCover::partial);
  EXPECT_FALSE(d.directivity_dbi || d.error_db || d.gain_dbi || d.efficiency_percent);
  ASSERT_EQ(d.notes.size(), 1u);
  EXPECT_EQ(d.notes[0].rfind("directivity: ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(SphereDirectivity, PartialTest, testing::ValuesIn(partial),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole grid with one point the input did not give (NaN) has a hole: no integral, not NaN.
TEST(SphereDirectivity, AHoleInTheGridGivesNone) {
  SpherePattern s = sample_reference({}, 5);
  s.level_db[s.level_db.size() / 3] = NAN;
  SphereDirectivity d = sphere_directivity(s);
  EXPECT_EQ(sphere_cover(s), SphereCover::partial);
  EXPECT_FALSE(d.directivity_dbi || d.error_db);
  ASSERT_EQ(d.notes.size(), 1u);
}

}  // namespace
}  // namespace patterns

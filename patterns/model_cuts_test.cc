// Cuts sampled from a model's own fitted pattern give back that model's estimate by the
// elliptical rule: its combination of the two planes is the models' harmonic mean.
#include <gtest/gtest.h>

#include <cmath>

#include "models/directivity.h"
#include "models/passes.h"
#include "patterns/cut_directivity.h"
#include "patterns/pattern_file.h"
#include "patterns/test_cuts.h"

namespace patterns {
namespace {

constexpr double degree = 3.14159265358979323846 / 180;

// The exponents of the pattern being sampled; the samplers are plain functions.
float e_exponent = 0, h_exponent = 0;

double cardioid_e(double a) {
  return models::cardioid_power(e_exponent, std::fabs(a) * degree);
}
double cardioid_h(double a) {
  return models::cardioid_power(h_exponent, std::fabs(a) * degree);
}
double gaussian_e(double a) {
  return models::gaussian_power(e_exponent, std::fabs(a) * degree);
}
double gaussian_h(double a) {
  return models::gaussian_power(h_exponent, std::fabs(a) * degree);
}
double cos_n_e(double a) {
  return models::cos_n_power(e_exponent, std::fabs(a) * degree);
}
double cos_n_h(double a) {
  return models::cos_n_power(h_exponent, std::fabs(a) * degree);
}
double dipole_e(double a) {
  return models::dipole_null_e_power(e_exponent, std::fabs(a) * degree);
}

double elliptical_of(test::Power e_plane, test::Power h_plane) {
  PatternFile file;
  ReadError error;
  EXPECT_TRUE(read_pattern(test::msi_text(h_plane, e_plane), &file, &error)) << error.message;
  std::optional<float> d = directivity_elliptical(file.vertical, file.horizontal);
  EXPECT_TRUE(d.has_value());
  return d ? *d : 0;
}

struct Set {
  float e_plane, h_plane, level;
};

// How close one-degree sampling comes: the interpolation error grows with the directivity; for
// these beams (7 to 16 dBi) it stays within 0.002 dB.
constexpr double tolerance_db = 0.002;

TEST(ModelCuts, GiveEachModelItsOwnEstimate) {
  for (Set s :
       {Set{60, 60, 10}, Set{90, 120, 10}, Set{120, 150, 10}, Set{40, 80, 3}, Set{150, 170, 10}}) {
    SCOPED_TRACE(::testing::Message() << s.e_plane << " " << s.h_plane << " " << s.level);
    models::TrioFigures trio = models::trio_figures(s.e_plane, s.h_plane, s.level);
    models::Guard g;

    e_exponent = models::cardioid_exponent(s.e_plane, s.level, g);
    h_exponent = models::cardioid_exponent(s.h_plane, s.level, g);
    EXPECT_NEAR(elliptical_of(cardioid_e, cardioid_h), *trio.cardioid, tolerance_db);

    e_exponent = models::gaussian_exponent(s.e_plane, s.level, g);
    h_exponent = models::gaussian_exponent(s.h_plane, s.level, g);
    EXPECT_NEAR(elliptical_of(gaussian_e, gaussian_h), *trio.gaussian, tolerance_db);

    e_exponent = models::cos_n_exponent(s.e_plane, s.level, g);
    h_exponent = models::cos_n_exponent(s.h_plane, s.level, g);
    EXPECT_NEAR(elliptical_of(cos_n_e, cos_n_h), *trio.cos_n, tolerance_db);

    models::PlaneExponents n = models::dipole_null_exponents(s.e_plane, s.h_plane, s.level, g);
    // With a negative E-plane exponent the pattern grows towards the back: no figure to match.
    if (n.e_plane >= 0) {
      e_exponent = n.e_plane;
      h_exponent = n.h_plane;
      models::NullFigures null = models::null_figures(s.e_plane, s.h_plane, s.level);
      EXPECT_NEAR(elliptical_of(dipole_e, cardioid_h), *null.dipole_null, tolerance_db);
    }
    EXPECT_FALSE(g.failed());
  }
}

}  // namespace
}  // namespace patterns

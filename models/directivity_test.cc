#include "models/directivity.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fields/fixed_field.h"

namespace models {
namespace {

using fields::format_fixed;

// A ratio as the calculators write it: 10 log10 in a 7.2 field.
std::string field_of(float ratio) {
  Guard guard;
  float db = decibels(ratio, guard);
  EXPECT_FALSE(guard.failed()) << ratio;
  return format_fixed(db, 7, 2);
}

struct TrioCase {
  float e_plane, h_plane, level;
  const char* cardioid;
  const char* gaussian;
  const char* cos_n;  // nullptr: no Cos**N line
};

// The worked values of the three-model calculator, computed in the calculator's order.
TEST(ThreeModels, WorkedValues) {
  const TrioCase cases[] = {
      {90, 90, 3, "   7.29", "   7.09", "   7.77"},
      {60, 60, 10, "  15.34", "  15.36", "  15.32"},
      {120, 150, 10, "   8.56", "   8.68", "   8.23"},
      {180, 180, 10, "   6.36", "   6.51", nullptr},
      {200, 90, 3, "   4.27", "   4.20", nullptr},
      {360, 360, 3, "   0.08", "-260.84", nullptr},
  };
  for (const TrioCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.e_plane << ", " << c.h_plane << ", " << c.level);
    for (float level : {c.level, -c.level}) {  // only the level's magnitude counts
      Guard guard;
      float gaussian = gaussian_beam(c.e_plane, c.h_plane, level, guard);
      float card = cardioid(c.e_plane, c.h_plane, level, guard);
      EXPECT_FALSE(guard.failed());
      EXPECT_EQ(field_of(card), c.cardioid);
      EXPECT_EQ(field_of(gaussian), c.gaussian);
      ASSERT_EQ(cos_n_applies(c.e_plane, c.h_plane), c.cos_n != nullptr);
      if (!c.cos_n) continue;
      float cos = cos_n(c.e_plane, c.h_plane, level, guard);
      EXPECT_FALSE(guard.failed());
      EXPECT_EQ(field_of(cos), c.cos_n);
    }
  }
}

// A negative beamwidth from -180 to 0 gives the estimates of its magnitude and always a Cos**N
// line, so -180 gets one where 180 does not.
TEST(ThreeModels, NegativeBeamwidths) {
  Guard guard;
  EXPECT_EQ(field_of(cardioid(-90, -90, 3, guard)), "   7.29");
  EXPECT_EQ(field_of(gaussian_beam(-90, -90, 3, guard)), "   7.09");
  ASSERT_TRUE(cos_n_applies(-90, -90));
  EXPECT_EQ(field_of(cos_n(-90, -90, 3, guard)), "   7.77");
  EXPECT_FALSE(cos_n_applies(180, 90));
  EXPECT_FALSE(cos_n_applies(90, 180));
  EXPECT_TRUE(cos_n_applies(-180, 90));
  EXPECT_TRUE(cos_n_applies(179.99998f, 90));
  EXPECT_EQ(field_of(cardioid(-180, -180, 10, guard)), "   6.36");
  EXPECT_EQ(field_of(gaussian_beam(-180, -180, 10, guard)), "   6.51");
  EXPECT_FALSE(guard.failed());
}

// 400, 90, 3: the quarter angle's cosine is negative, and the Gaussian step, which comes first,
// meets the log10 domain error.
TEST(ThreeModels, BeyondThreeSixtyIsALog10DomainErrorInTheGaussianStep) {
  Guard guard;
  float gaussian = gaussian_beam(400, 90, 3, guard);
  EXPECT_TRUE(guard.failed());
  EXPECT_EQ(guard.kind, MathKind::domain);
  EXPECT_STREQ(guard.function, "log10");
  EXPECT_TRUE(std::isnan(gaussian));
  // Once failed, later calls give NaN and the first failure is kept.
  EXPECT_TRUE(std::isnan(cardioid(90, 90, 3, guard)));
  EXPECT_TRUE(std::isnan(guard.exp(1000)));
  EXPECT_EQ(guard.kind, MathKind::domain);
  EXPECT_STREQ(guard.function, "log10");
}

// 360 itself still runs, and so does 1081; 1080 does not.
TEST(ThreeModels, BandsOfTheQuarterAngle) {
  for (float width : {360.0f, 1081.0f, -360.0f}) {
    Guard guard;
    gaussian_beam(width, 90, 3, guard);
    cardioid(width, 90, 3, guard);
    EXPECT_FALSE(guard.failed()) << width;
  }
  for (float width : {360.001f, 1080.0f, 720.0f, -400.0f}) {
    Guard guard;
    gaussian_beam(width, 90, 3, guard);
    EXPECT_EQ(guard.kind, MathKind::domain) << width;
  }
}

// -200, 100, 3: the Gaussian and cardioid estimates are written; the Cos**N step then meets a
// negative half-angle cosine.
TEST(ThreeModels, MinusTwoHundredFailsOnlyInCosN) {
  Guard guard;
  float gaussian = gaussian_beam(-200, 100, 3, guard);
  float card = cardioid(-200, 100, 3, guard);
  decibels(gaussian, guard);
  decibels(card, guard);
  EXPECT_FALSE(guard.failed());
  ASSERT_TRUE(cos_n_applies(-200, 100));
  cos_n(-200, 100, 3, guard);
  EXPECT_EQ(guard.kind, MathKind::domain);
  EXPECT_STREQ(guard.function, "log10");
}

// Narrow beams: exp(-2N) underflows silently and the estimate stays finite.
TEST(ThreeModels, NarrowBeamsUnderflowSilently) {
  Guard guard;
  float gaussian = gaussian_beam(0.5f, 0.5f, 3, guard);
  EXPECT_FALSE(guard.failed());
  EXPECT_TRUE(std::isfinite(gaussian));
  EXPECT_GT(gaussian, 1e5f);
}

struct NullCase {
  float e_plane, h_plane, level;
  const char* field;
};

TEST(DipoleNull, WorkedValues) {
  const NullCase cases[] = {
      {90, 90, 3, "   5.80"},   {60, 60, 10, "  15.34"},  {180, 90, 3, "  10.83"},
      {100, 120, 3, " -14.18"}, {120, 120, 3, "  -9.04"},
  };
  for (const NullCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.e_plane << ", " << c.h_plane << ", " << c.level);
    for (float level : {c.level, -c.level}) {
      Guard guard;
      float d = dipole_null(c.e_plane, c.h_plane, level, guard);
      EXPECT_FALSE(guard.failed());
      EXPECT_EQ(field_of(d), c.field);
    }
  }
}

// 105, 120, 3: the bracket is negative, D comes out negative and the dB conversion is a log10
// domain error.
TEST(DipoleNull, NegativeDirectivityIsALog10DomainError) {
  Guard guard;
  float d = dipole_null(105, 120, 3, guard);
  EXPECT_FALSE(guard.failed());
  EXPECT_LT(d, 0.0f);
  decibels(d, guard);
  EXPECT_EQ(guard.kind, MathKind::domain);
  EXPECT_STREQ(guard.function, "log10");
}

// Beyond 180 degrees in the E-plane the half angle's cosine is negative: a domain error at the
// E-plane exponent. 180 itself runs.
TEST(DipoleNull, EPlaneBeyondOneEighty) {
  Guard guard;
  dipole_null(180.00002f, 90, 3, guard);
  EXPECT_EQ(guard.kind, MathKind::domain);
  EXPECT_STREQ(guard.function, "log10");
  Guard at_180;
  dipole_null(-180, 90, 3, at_180);
  EXPECT_FALSE(at_180.failed());
}

// A tiny E-plane beamwidth whose quarter-angle cosine is exactly 1 makes S_E zero and N_E minus
// infinity; the E-plane terms vanish and D is the H-plane value 2 (N_H + 1), with no error.
TEST(DipoleNull, TinyEPlaneGivesTheHPlaneValue) {
  const float e_plane = 1e-6f;
  ASSERT_EQ(std::cos(static_cast<double>(e_plane) * static_cast<double>(RAD) / 4), 1.0);
  Guard guard;
  float d = dipole_null(e_plane, 90, 3, guard);
  EXPECT_FALSE(guard.failed());
  double a_h = 90.0 * static_cast<double>(RAD);
  float n_h = static_cast<float>(-3.0 / (20.0 * std::log10(std::cos(a_h / 4))));
  EXPECT_EQ(d, static_cast<float>(2.0 / (1.0 / (static_cast<double>(n_h) + 1.0))));
  EXPECT_NEAR(d, 2.0f * (n_h + 1.0f), 1e-5f);
}

TEST(Constants, PiAndRad) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(PI), 0x40490FDBu);
  EXPECT_EQ(RAD, static_cast<float>(3.1415927410125732 / 180.0));
}

// The product is taken in double precision: a zero of either sign ends the run, values whose
// single-precision product would underflow do not.

}  // namespace
}  // namespace models

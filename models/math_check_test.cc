#include "models/math_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace models {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(CheckCos, FiniteArgumentsHaveACosine) {
  for (double x : {0.0, -0.0, 1.0, -1.0, 1e30, -1e30, 0x1p63, 0x1p1000, 1.7976931348623157e308}) {
    double y = 2;
    EXPECT_EQ(check_cos(x, &y), MathKind::none) << x;
    EXPECT_GE(y, -1.0) << x;
    EXPECT_LE(y, 1.0) << x;
    EXPECT_EQ(y, std::cos(x)) << x;
  }
}

TEST(CheckCos, InfinitiesAndNaNAreDomainErrors) {
  for (double x : {inf, -inf, nan, -nan}) {
    double y = 0;
    EXPECT_EQ(check_cos(x, &y), MathKind::domain) << x;
  }
}

TEST(CheckLog10, EdgeCases) {
  double y = 0;
  EXPECT_EQ(check_log10(0.0, &y), MathKind::singularity);
  EXPECT_EQ(check_log10(-0.0, &y), MathKind::singularity);
  EXPECT_EQ(check_log10(-1.0, &y), MathKind::domain);
  EXPECT_EQ(check_log10(-1e-300, &y), MathKind::domain);
  EXPECT_EQ(check_log10(-std::numeric_limits<double>::denorm_min(), &y), MathKind::domain);
  EXPECT_EQ(check_log10(-inf, &y), MathKind::domain);
  EXPECT_EQ(check_log10(nan, &y), MathKind::domain);
  EXPECT_EQ(check_log10(-nan, &y), MathKind::domain);

  EXPECT_EQ(check_log10(inf, &y), MathKind::none);
  EXPECT_EQ(y, inf);
  EXPECT_EQ(check_log10(100.0, &y), MathKind::none);
  EXPECT_EQ(y, 2.0);
  EXPECT_EQ(check_log10(1.0, &y), MathKind::none);
  EXPECT_EQ(y, 0.0);
  // Subnormals are positive numbers.
  EXPECT_EQ(check_log10(std::numeric_limits<double>::denorm_min(), &y), MathKind::none);
  EXPECT_NEAR(y, -323.306, 1e-3);
}

TEST(CheckExp, EdgeCases) {
  double y = 0;
  EXPECT_EQ(check_exp(1000.0, &y), MathKind::overflow);
  EXPECT_EQ(check_exp(710.0, &y), MathKind::overflow);
  EXPECT_EQ(check_exp(nan, &y), MathKind::domain);
  EXPECT_EQ(check_exp(-nan, &y), MathKind::domain);

  EXPECT_EQ(check_exp(709.0, &y), MathKind::none);
  EXPECT_TRUE(std::isfinite(y));
  EXPECT_EQ(check_exp(-1000.0, &y), MathKind::none);
  EXPECT_EQ(y, 0.0);
  y = 1;
  EXPECT_EQ(check_exp(-740.0, &y), MathKind::none);  // underflow to a subnormal is silent
  EXPECT_GT(y, 0.0);
  EXPECT_LT(y, std::numeric_limits<double>::min());
  EXPECT_EQ(check_exp(inf, &y), MathKind::none);
  EXPECT_EQ(y, inf);
  y = 1;
  EXPECT_EQ(check_exp(-inf, &y), MathKind::none);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(check_exp(0.0, &y), MathKind::none);
  EXPECT_EQ(y, 1.0);
}

}  // namespace
}  // namespace models

#include "patterns/sphere_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace patterns {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180;

// A whole sphere at step degrees, its level in dB a function of theta and phi.
SpherePattern sphere(double step, const std::function<float(double, double)>& level) {
  SpherePattern p;
  for (double t = 0; t <= 180 + 1e-9; t += step) p.theta_deg.push_back(t);
  for (double f = 0; f < 360 - 1e-9; f += step) p.phi_deg.push_back(f);
  for (double t : p.theta_deg)
    for (double f : p.phi_deg) p.level_db.push_back(level(t, f));
  return p;
}

TEST(SolidAngle, SumsToTheWholeSphere) {
  for (double step : {0.5, 5.0, 15.0, 45.0}) {
    SpherePattern p = sphere(step, [](double, double) { return 0.0f; });
    double sum = 0;
    for (std::size_t i = 0; i < p.theta_deg.size(); ++i)
      for (std::size_t j = 0; j < p.phi_deg.size(); ++j) sum += solid_angle(p, i, j);
    EXPECT_NEAR(sum, 4 * pi, 1e-9) << step;
  }
}

// Each pattern counts relative to its own peak: a rebuild 1 dB stronger above the horizon is
// right there and 1 dB low from the horizon down, over the band from theta 87.5 on.
TEST(ComparePatterns, WeighsTheErrorsBySolidAngle) {
  SpherePattern truth = sphere(5, [](double, double) { return 7.0f; });
  SpherePattern rebuilt = sphere(5, [](double t, double) { return t < 90 ? 1.0f : 0.0f; });
  std::optional<SphereErrors> e = compare_patterns(truth, rebuilt);
  ASSERT_TRUE(e);
  double lower_share = (std::cos(87.5 * degree) + 1) / 2;
  EXPECT_NEAR(e->mean_abs_db, lower_share, 1e-6);
  EXPECT_NEAR(e->max_abs_db, 1, 1e-6);
  EXPECT_NEAR(e->mean_abs_20db_db, lower_share, 1e-6);
  EXPECT_NEAR(e->max_abs_20db_db, 1, 1e-6);
}

// Below 40 dB both are floored, so a null placed differently costs nothing; an error outside
// the truth's 20 dB beam counts in the whole-sphere figures only.
TEST(ComparePatterns, FloorsNullsAndKeepsTheBeamApart) {
  auto truth_level = [](double t, double) {
    return t == 0 ? 0.0f : t == 180 ? -60.0f : t == 90 ? -30.0f : -10.0f;
  };
  auto rebuilt_level = [](double t, double) {
    return t == 0 ? 0.0f : t == 180 ? -45.0f : t == 90 ? -35.0f : -10.0f;
  };
  SpherePattern truth = sphere(10, truth_level), rebuilt = sphere(10, rebuilt_level);
  std::optional<SphereErrors> e = compare_patterns(truth, rebuilt);
  ASSERT_TRUE(e);
  double horizon_share = (std::cos(85 * degree) - std::cos(95 * degree)) / 2;
  EXPECT_NEAR(e->mean_abs_db, 5 * horizon_share, 1e-6);
  EXPECT_NEAR(e->max_abs_db, 5, 1e-6);
  EXPECT_EQ(e->mean_abs_20db_db, 0);
  EXPECT_EQ(e->max_abs_20db_db, 0);
}

TEST(ComparePatterns, NeedsTheSameGrid) {
  SpherePattern a = sphere(10, [](double, double) { return 0.0f; });
  SpherePattern b = sphere(5, [](double, double) { return 0.0f; });
  EXPECT_FALSE(compare_patterns(a, b));
  SpherePattern empty = a;
  for (float& x : empty.level_db) x = -INFINITY;
  EXPECT_FALSE(compare_patterns(empty, a));
}

}  // namespace
}  // namespace patterns

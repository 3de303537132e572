#include "patterns/sphere_compare.h"

#include <algorithm>
#include <cmath>

namespace patterns {

namespace {

constexpr double degree = 3.14159265358979323846 / 180;

double peak_db(const SpherePattern& p) {
  double peak = -INFINITY;
  for (float x : p.level_db) peak = std::max(peak, static_cast<double>(x));
  return peak;
}

// The level relative to the peak, floored.
double floored(float level, double peak) {
  double x = level - peak;
  return std::isnan(x) || x < -compare_floor_db ? -compare_floor_db : x;
}

}  // namespace

double solid_angle(const SpherePattern& p, std::size_t i, std::size_t j) {
  const std::vector<double>& t = p.theta_deg;
  const std::vector<double>& f = p.phi_deg;
  double upper = i == 0 ? t[0] : (t[i - 1] + t[i]) / 2;
  double lower = i + 1 == t.size() ? t[i] : (t[i] + t[i + 1]) / 2;
  double band = std::cos(upper * degree) - std::cos(lower * degree);
  std::size_t n = f.size();
  double before = j == 0 ? f[0] + 360 - f[n - 1] : f[j] - f[j - 1];
  double after = j + 1 == n ? f[0] + 360 - f[n - 1] : f[j + 1] - f[j];
  if (n == 1) before = after = 360;
  return band * (before + after) / 2 * degree;
}

std::optional<SphereErrors> compare_patterns(const SpherePattern& truth,
                                             const SpherePattern& rebuilt) {
  if (truth.theta_deg != rebuilt.theta_deg || truth.phi_deg != rebuilt.phi_deg ||
      truth.theta_deg.size() < 2 || truth.phi_deg.empty() ||
      truth.level_db.size() != truth.theta_deg.size() * truth.phi_deg.size() ||
      rebuilt.level_db.size() != truth.level_db.size())
    return std::nullopt;
  double truth_peak = peak_db(truth), rebuilt_peak = peak_db(rebuilt);
  if (!std::isfinite(truth_peak) || !std::isfinite(rebuilt_peak)) return std::nullopt;
  SphereErrors e;
  double weight = 0, weighted = 0, weight_20 = 0, weighted_20 = 0;
  for (std::size_t i = 0; i < truth.theta_deg.size(); ++i) {
    for (std::size_t j = 0; j < truth.phi_deg.size(); ++j) {
      double t = floored(level_at(truth, i, j), truth_peak);
      double r = floored(level_at(rebuilt, i, j), rebuilt_peak);
      double error = std::fabs(r - t), w = solid_angle(truth, i, j);
      weight += w;
      weighted += w * error;
      e.max_abs_db = std::max(e.max_abs_db, error);
      if (t >= -20) {
        weight_20 += w;
        weighted_20 += w * error;
        e.max_abs_20db_db = std::max(e.max_abs_20db_db, error);
      }
    }
  }
  e.mean_abs_db = weight > 0 ? weighted / weight : 0;
  e.mean_abs_20db_db = weight_20 > 0 ? weighted_20 / weight_20 : 0;
  return e;
}

}  // namespace patterns

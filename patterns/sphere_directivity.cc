#include "patterns/sphere_directivity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "patterns/cut_directivity.h"

namespace patterns {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180;

// The indices of every other sample, the first always and the last too when asked: the grid at
// twice the step.
std::vector<std::size_t> every_other(std::size_t n, bool keep_last) {
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < n; i += 2) kept.push_back(i);
  if (keep_last && n > 0 && kept.back() != n - 1) kept.push_back(n - 1);
  return kept;
}

std::vector<std::size_t> all(std::size_t n) {
  std::vector<std::size_t> kept(n);
  for (std::size_t i = 0; i < n; ++i) kept[i] = i;
  return kept;
}

float peak_level(const SpherePattern& s) {
  return *std::max_element(s.level_db.begin(), s.level_db.end());
}

// The periodic trapezoid round ring i over the phis kept: each sample weighted by half the
// gaps either side of it, in radians.
double ring_integral(const SpherePattern& s, std::size_t i, const std::vector<std::size_t>& phis,
                     float peak) {
  double sum = 0;
  for (std::size_t k = 0; k < phis.size(); ++k) {
    double before = k > 0 ? s.phi_deg[phis[k - 1]] : s.phi_deg[phis.back()] - 360;
    double after = k + 1 < phis.size() ? s.phi_deg[phis[k + 1]] : s.phi_deg[phis[0]] + 360;
    double p = std::pow(10.0, (static_cast<double>(level_at(s, i, phis[k])) - peak) / 10);
    sum += p * (after - before) / 2;
  }
  return sum * degree;
}

// The integral of p over the solid angle the thetas kept span, relative to the peak.
double power_integral(const SpherePattern& s, const std::vector<std::size_t>& thetas,
                      const std::vector<std::size_t>& phis) {
  float peak = peak_level(s);
  std::vector<double> ring(thetas.size());
  for (std::size_t k = 0; k < thetas.size(); ++k) ring[k] = ring_integral(s, thetas[k], phis, peak);
  double sum = 0;
  for (std::size_t k = 0; k + 1 < thetas.size(); ++k) {
    double a = s.theta_deg[thetas[k]] * degree, b = s.theta_deg[thetas[k + 1]] * degree;
    // The exact integrals of sin(theta) against the two linear pieces of the interval.
    double h = b - a, mean_cos = 2 * std::cos((a + b) / 2) * std::sin(h / 2) / h;
    sum += ring[k] * (std::cos(a) - mean_cos) + ring[k + 1] * (mean_cos - std::cos(b));
  }
  return sum;
}

double directivity_db(double integral) {
  return 10 * std::log10(4 * pi / integral);
}

}  // namespace

bool phi_goes_round(const SpherePattern& s) {
  const std::vector<double>& phi = s.phi_deg;
  if (phi.size() < 2) return false;
  double widest = 0;
  for (std::size_t j = 0; j + 1 < phi.size(); ++j) widest = std::max(widest, phi[j + 1] - phi[j]);
  return phi.front() + 360 - phi.back() <= widest * (1 + 1e-9);
}

SphereCover sphere_cover(const SpherePattern& s) {
  if (s.theta_deg.size() < 2 || s.theta_deg.front() != 0 || !phi_goes_round(s))
    return SphereCover::partial;
  // A point the input did not give leaves a hole that no quadrature may fill with a guess.
  if (std::any_of(s.level_db.begin(), s.level_db.end(), [](float x) { return std::isnan(x); }))
    return SphereCover::partial;
  if (s.theta_deg.back() == 180) return SphereCover::whole;
  if (s.theta_deg.back() == 90) return SphereCover::upper_half;
  return SphereCover::partial;
}

SphereDirectivity sphere_directivity(const SpherePattern& s) {
  SphereDirectivity result;
  SphereCover cover = sphere_cover(s);
  if (cover == SphereCover::partial || !std::isfinite(peak_level(s))) {
    result.notes.push_back(
        "directivity: the grid does not cover the sphere or its upper half; its two cuts are "
        "analysed instead");
    return result;
  }
  if (cover == SphereCover::upper_half)
    result.notes.push_back(
        "directivity: theta 0 to 90 only, integrated over the upper half-space it radiates into");
  std::size_t n = s.theta_deg.size(), m = s.phi_deg.size();
  double fine = directivity_db(power_integral(s, all(n), all(m)));
  double coarse = directivity_db(power_integral(s, every_other(n, true), every_other(m, false)));
  result.directivity_dbi = static_cast<float>(fine);
  result.error_db = static_cast<float>(std::fabs(fine - coarse));
  if (s.levels == SphereLevels::power_gain) {
    result.gain_dbi = peak_level(s);
    result.efficiency_percent = efficiency_percent(*result.gain_dbi, *result.directivity_dbi);
  }
  return result;
}

}  // namespace patterns

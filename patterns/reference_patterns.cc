#include "patterns/reference_patterns.h"

#include <algorithm>
#include <cmath>

namespace patterns {

namespace {

constexpr double degree = 3.14159265358979323846 / 180;

double principal_angle(double deg) {
  double a = std::fmod(deg, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

// The exponent q for which x^q is one half at x = x_half: the shaped part of a factor, before
// its floor is added, has its half power at half the width.
double half_power_exponent(double x_half) {
  return std::log(0.5) / std::log(x_half);
}

double cos_n_power(const ReferencePattern& r, Direction d) {
  Direction peak = vertical_plane_direction(r.peak_phi_deg, r.peak_elevation_deg);
  double t = d.theta_deg * degree, p = d.phi_deg * degree;
  double tp = peak.theta_deg * degree, pp = peak.phi_deg * degree;
  double c = std::cos(t) * std::cos(tp) + std::sin(t) * std::sin(tp) * std::cos(p - pp);
  return c > 0 ? std::pow(c, r.n) : 0.0;
}

double product_power(const ReferencePattern& r, double az, double el) {
  double e = std::pow(10.0, -r.front_to_back_db / 10);
  double s = std::pow(10.0, -r.vertical_floor_db / 10);
  double a = half_power_exponent((1 + std::cos(r.horizontal_width_deg / 2 * degree)) / 2);
  double b = half_power_exponent(std::cos(r.vertical_width_deg / 2 * degree));
  double h = (1 - e) * std::pow((1 + std::cos(az * degree)) / 2, a) + e;
  double v = (1 - s) * std::pow(std::cos(std::min(std::fabs(el), 90.0) * degree), b) + s;
  return h * v;
}

double sector_power(const ReferencePattern& r, double az, double el) {
  double h = std::min(12 * std::pow(az / r.horizontal_width_deg, 2), r.front_to_back_db);
  double v = std::min(12 * std::pow(el / r.vertical_width_deg, 2), r.vertical_floor_db);
  return std::pow(10.0, -std::min(h + v, r.front_to_back_db) / 10);
}

}  // namespace

double reference_power(const ReferencePattern& r, Direction d) {
  // A pole has one level whatever its phi: the pattern's at phi 0.
  if (d.theta_deg <= 0 || d.theta_deg >= 180) d.phi_deg = 0;
  double az = principal_angle(d.phi_deg - r.peak_phi_deg);
  double el = 90 - d.theta_deg - r.peak_elevation_deg;
  switch (r.kind) {
    case ReferenceKind::short_dipole:
      return std::pow(std::sin(d.theta_deg * degree), 2);
    case ReferenceKind::cos_n:
      return cos_n_power(r, d);
    case ReferenceKind::gaussian:
      return std::exp2(-std::pow(2 * az / r.horizontal_width_deg, 2) -
                       std::pow(2 * el / r.vertical_width_deg, 2));
    case ReferenceKind::product:
      return product_power(r, az, el);
    case ReferenceKind::sector:
      return sector_power(r, az, el);
  }
  return 0;
}

SpherePattern sample_reference(const ReferencePattern& r, double step_deg, double theta_last_deg) {
  SpherePattern s;
  long thetas = std::lround(theta_last_deg / step_deg) + 1, phis = std::lround(360 / step_deg);
  for (long i = 0; i < thetas; ++i) s.theta_deg.push_back(i * step_deg);
  for (long j = 0; j < phis; ++j) s.phi_deg.push_back(j * step_deg);
  for (double theta : s.theta_deg)
    for (double phi : s.phi_deg)
      s.level_db.push_back(static_cast<float>(10 * std::log10(reference_power(r, {theta, phi}))));
  return s;
}

}  // namespace patterns

#include "patterns/sphere.h"

#include <cmath>

namespace patterns {

namespace {

constexpr double degree = 3.14159265358979323846 / 180;

double turn(double deg) {
  double a = std::fmod(deg, 360.0);
  return a < 0 ? a + 360 : a;
}

}  // namespace

Direction direction_of_vector(double x, double y, double z) {
  double r = std::sqrt(x * x + y * y + z * z);
  Direction d;
  d.theta_deg = std::acos(std::fmax(-1.0, std::fmin(1.0, z / r))) / degree;
  bool pole = std::hypot(x, y) < 1e-12 * r;
  d.phi_deg = pole ? 0 : turn(std::atan2(y, x) / degree);
  return d;
}

Direction vertical_plane_direction(double phi_deg, double elevation_deg) {
  double e = elevation_deg * degree, p = phi_deg * degree;
  return direction_of_vector(std::cos(e) * std::cos(p), std::cos(e) * std::sin(p), std::sin(e));
}

// Planet's horizontal angles increase counter-clockwise seen from above, as the sphere's phi
// does: so the radio planning tools take them (Altair WinProp's manual on horizontal antenna
// patterns, which it reads from .msi files among others: "The 2D horizontal pattern is
// displayed with top view. The angle ... is oriented counter-clockwise"), and so makers'
// pattern files define them (TIL-TEK's pattern file format: 0 degrees frontward, 90 degrees
// leftward).
double phi_of_horizontal_angle(double horizontal_deg) {
  return turn(horizontal_deg);
}

double horizontal_angle_of_phi(double phi_deg) {
  return turn(phi_deg);
}

}  // namespace patterns

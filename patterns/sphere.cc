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

Direction vertical_plane_direction(double phi_deg, double elevation_deg) {
  double e = elevation_deg * degree, p = phi_deg * degree;
  double x = std::cos(e) * std::cos(p), y = std::cos(e) * std::sin(p), z = std::sin(e);
  Direction d;
  d.theta_deg = std::acos(std::fmax(-1.0, std::fmin(1.0, z))) / degree;
  bool pole = std::hypot(x, y) < 1e-12;
  d.phi_deg = pole ? 0 : turn(std::atan2(y, x) / degree);
  return d;
}

// Planet's horizontal angles increase clockwise seen from above, as a compass bearing does; the
// sphere's phi increases counter-clockwise.
double phi_of_horizontal_angle(double horizontal_deg) {
  return turn(-horizontal_deg);
}

double horizontal_angle_of_phi(double phi_deg) {
  return turn(-phi_deg);
}

}  // namespace patterns

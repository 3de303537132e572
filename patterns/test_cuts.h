// For the unit tests: pattern files written as text from analytic power patterns, the patterns
// that several tests share, and a quadrature of the tests' own.
#pragma once

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

namespace patterns::test {

using std::numbers::pi;

// A power pattern along a cut: the power relative to its maximum at an angle in degrees in the
// cuts' convention (0 ahead, positive upwards in the vertical cut), given within (-180, 180].
using Power = double (*)(double angle_deg);

inline double principal_angle(double deg) {
  double a = std::fmod(deg, 360.0);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

// 100 dB where the pattern is zero, or further down than that.
inline double attenuation_db(double power) {
  return power > 1e-10 ? -10 * std::log10(power) : 100.0;
}

inline std::string number(double value) {
  char digits[64];
  auto [end, ec] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
  return ec == std::errc() ? std::string(digits, end) : std::string("?");
}

inline double attenuation_at(Power power, double angle_deg) {
  return attenuation_db(power(principal_angle(angle_deg)));
}

// An MSI file sampled every degree from 0 to 359 after the given header lines. The file's
// vertical angle a points at elevation -a.
inline std::string msi_text(Power horizontal, Power vertical, std::string_view header = {}) {
  std::string text(header);
  text += "HORIZONTAL 360\n";
  for (int a = 0; a < 360; ++a)
    text += std::to_string(a) + " " + number(attenuation_at(horizontal, a)) + "\n";
  text += "VERTICAL 360\n";
  for (int a = 0; a < 360; ++a)
    text += std::to_string(a) + " " + number(attenuation_at(vertical, -a)) + "\n";
  return text;
}

// A CSV file angle,e_db,h_db from first to last by step, with a header row; the levels are
// offset_db above the pattern's own, as absolute levels would be.
inline std::string csv_text(Power e_plane, Power h_plane, double first, double last, double step,
                            double offset_db = 0) {
  std::string text = "angle,e_db,h_db\n";
  for (int i = 0;; ++i) {
    double a = first + i * step;
    if (a > last + 1e-9) break;
    text += number(a) + "," + number(offset_db - attenuation_at(e_plane, a)) + "," +
            number(offset_db - attenuation_at(h_plane, a)) + "\n";
  }
  return text;
}

// Simpson's rule for f over [a, b] in n (even) intervals.
template <typename F>
double simpson(F f, double a, double b, int n) {
  double h = (b - a) / n, sum = f(a) + f(b);
  for (int i = 1; i < n; ++i) sum += f(a + i * h) * (i % 2 == 1 ? 4 : 2);
  return sum * h / 3;
}

// A sector panel as the product h(az) v(el): 90 degrees wide in azimuth with a 6 dB
// front-to-back ratio, 20 degrees in elevation over a floor 25 dB down, the widths those of the
// shaped terms before the floors are added. Its directivity is 10.80 dBi.
inline constexpr double panel_back = 0.25118864315095801;     // 10^-0.6
inline constexpr double panel_floor = 0.0031622776601683794;  // 10^-2.5
inline double panel_h(double az) {
  static const double a = std::log(0.5) / std::log((1 + std::cos(pi / 4)) / 2);
  return (1 - panel_back) * std::pow((1 + std::cos(az * pi / 180)) / 2, a) + panel_back;
}
inline double panel_v(double el) {
  static const double b = std::log(0.5) / std::log(std::cos(10 * pi / 180));
  return (1 - panel_floor) * std::pow(std::fabs(std::cos(el * pi / 180)), b) + panel_floor;
}
// The panel's vertical cut with its peak at tilt_deg: v ahead, h(180) v seen from behind.
inline double panel_vertical(double angle_deg, double tilt_deg = 0) {
  double u = principal_angle(angle_deg - tilt_deg);
  return std::fabs(u) <= 90 ? panel_v(u) : panel_back * panel_v(180 - std::fabs(u));
}

// A cardioid over a floor 10 dB down: 0.55 at 90 degrees, 0.1 behind.
inline double cardioid_over_floor(double a) {
  return 0.9 * (1 + std::cos(a * pi / 180)) / 2 + 0.1;
}

// A vertical cut with cos^2 ahead and a lobe behind, 0.2 sin^2(2 el), that leaves the back
// horizon in a null: the case the separable rule's floor on its rear power is for.
inline double lobe_above_null(double angle) {
  double c = std::cos(angle * pi / 180), s = std::sin(2 * angle * pi / 180);
  return std::fabs(angle) <= 90 ? c * c : 0.2 * s * s;
}

// The panel's exact directivity as a ratio, from its two factors by Simpson's rule.
inline double panel_directivity() {
  double azimuths = simpson([](double x) { return panel_h(x * 180 / pi); }, -pi, pi, 20000);
  double elevations =
      simpson([](double x) { return panel_v(x * 180 / pi) * std::cos(x); }, -pi / 2, pi / 2, 20000);
  return 4 * pi / (azimuths * elevations);
}

}  // namespace patterns::test

// For the unit tests: pattern files written as text from analytic power patterns.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace patterns::test {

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

}  // namespace patterns::test

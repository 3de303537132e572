// The rows of a whole sphere: its two principal cuts analysed as a file's, with the sphere's own
// directivity, gain and efficiency beside them, checked against reference spheres whose
// directivity the test integrates itself or knows in closed form.
#include "beamcalc/cuts_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "patterns/reference_patterns.h"

namespace beamcalc {
namespace {

constexpr double pi = 3.14159265358979323846;

// The JSON line of the first level of the sphere's rows, at 6 decimals.
std::string json_row(const patterns::SpherePattern& sphere, float level = 3) {
  CutsOutput output;
  output.levels = {level};
  output.rows.format = Format::json;
  output.rows.decimals = 6;
  CutsPattern pattern = sphere_pattern(sphere);
  CutsFigures figures = cuts_figures(pattern.file, output.levels, true);
  return cuts_file_text(output, "s", pattern, figures);
}

// The number after "key": in a JSON line; NaN for null or a missing key.
double number(const std::string& line, const std::string& key) {
  std::size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return std::nan("");
  std::string rest = line.substr(at + key.size() + 3);
  return rest.rfind("null", 0) == 0 ? std::nan("") : std::stod(rest);
}

// The directivity in dBi of a reference pattern by the midpoint rule on a fine grid of its own,
// independent of the grid and the quadrature under test.
double midpoint_directivity_dbi(const patterns::ReferencePattern& r) {
  const int rings = 1800, phis = 1800;
  const double dt = pi / rings, dp = 2 * pi / phis;
  double sum = 0;
  for (int i = 0; i < rings; ++i) {
    double theta = (i + 0.5) * dt;
    double ring = 0;
    for (int j = 0; j < phis; ++j)
      ring += patterns::reference_power(r, {theta * 180 / pi, (j + 0.5) * dp * 180 / pi});
    sum += ring * std::sin(theta) * dt * dp;
  }
  return 10 * std::log10(4 * pi / sum);
}

// A squinted beam keeps its directivity, taken from the sphere within the quadrature's own
// estimate, and its planted widths in the principal cuts, which cross at its peak.
TEST(SphereRows, DirectivityOfTheSphereAndWidthsOfItsCuts) {
  patterns::ReferencePattern r;
  r.kind = patterns::ReferenceKind::gaussian;
  r.horizontal_width_deg = 65;
  r.vertical_width_deg = 12;
  r.peak_phi_deg = 30;
  patterns::SpherePattern sphere = patterns::sample_reference(r, 1);
  sphere.frequency_mhz = 1850;
  std::string row = json_row(sphere);
  double truth = midpoint_directivity_dbi(r);
  double error = number(row, "directivity_error_db");
  EXPECT_LT(error, 0.05) << row;
  EXPECT_NEAR(number(row, "directivity_dbi"), truth, error + 0.002) << row;
  EXPECT_NE(row.find("\"directivity_rule\":\"sphere\""), std::string::npos) << row;
  EXPECT_EQ(number(row, "frequency_mhz"), 1850);
  // Half power at half each width, the dB falling as the square of the angle: 3 dB down a
  // little within.
  double at_3db = std::sqrt(3 / (10 * std::log10(2.0)));
  EXPECT_NEAR(number(row, "horizontal_deg"), 65 * at_3db, 0.02) << row;
  EXPECT_NEAR(number(row, "vertical_deg"), 12 * at_3db, 0.02) << row;
  // Relative levels give no gain, and so no efficiency of any kind.
  for (const char* key : {"gain_dbi", "efficiency_percent", "efficiency_separable_percent"})
    EXPECT_TRUE(std::isnan(number(row, key))) << key << ": " << row;
  // The cut rules still stand beside the sphere's figure, in their own columns.
  EXPECT_FALSE(std::isnan(number(row, "directivity_separable_dbi"))) << row;
}

// Absolute power gains of a short dipole 80 % efficient: D = 1.5, G = 0.8 D at broadside.
TEST(SphereRows, GainAndEfficiencyOfAbsolutePowerGains) {
  patterns::ReferencePattern r;
  patterns::SpherePattern sphere = patterns::sample_reference(r, 0.5);
  for (float& level : sphere.level_db) level += static_cast<float>(10 * std::log10(0.8 * 1.5));
  sphere.levels = patterns::SphereLevels::power_gain;
  std::string row = json_row(sphere);
  EXPECT_NEAR(number(row, "directivity_dbi"), 10 * std::log10(1.5), 0.001) << row;
  EXPECT_NEAR(number(row, "gain_dbi"), 10 * std::log10(1.2), 1e-5) << row;
  EXPECT_NEAR(number(row, "efficiency_percent"), 80, 0.02) << row;
  // The cuts' rules take the same gain: their efficiencies are G over their own directivity.
  double separable = number(row, "directivity_separable_dbi");
  EXPECT_NEAR(number(row, "efficiency_separable_percent"),
              100 * std::pow(10, (10 * std::log10(1.2) - separable) / 10), 0.01)
      << row;
  EXPECT_TRUE(std::isnan(number(row, "frequency_mhz"))) << row;
  // The dipole's vertical cut is cos^2 of the elevation: 3 dB down at el = acos(10^-0.15).
  EXPECT_NEAR(number(row, "vertical_deg"), 2 * std::acos(std::pow(10, -0.15)) * 180 / pi, 0.01)
      << row;

  // Directive gains are directivity alone: no gain, no efficiency.
  sphere.levels = patterns::SphereLevels::directive_gain;
  row = json_row(sphere);
  EXPECT_NEAR(number(row, "directivity_dbi"), 10 * std::log10(1.5), 0.001) << row;
  EXPECT_TRUE(std::isnan(number(row, "gain_dbi"))) << row;
  EXPECT_TRUE(std::isnan(number(row, "efficiency_percent"))) << row;
}

// What the sphere's reader and its integral say of the grid comes with the row's notes; a grid
// that gives no integral leaves the directivity keys empty.
TEST(SphereRows, NotesOfTheSphereAndAGridWithoutAnIntegral) {
  patterns::ReferencePattern up;
  up.kind = patterns::ReferenceKind::cos_n;
  up.n = 4;
  up.peak_elevation_deg = 90;
  patterns::SpherePattern half = patterns::sample_reference(up, 0.5, 90);
  half.notes.push_back("read: a note of the reader");
  std::string row = json_row(half, 10);
  // cos^n over the upper half-space: D = 2 (n + 1).
  EXPECT_NEAR(number(row, "directivity_dbi"), 10 * std::log10(10.0), 0.001) << row;
  EXPECT_NE(row.find("\"read: a note of the reader\",\"directivity: theta 0 to 90 only"),
            std::string::npos)
      << row;

  patterns::ReferencePattern r;
  r.kind = patterns::ReferenceKind::gaussian;
  patterns::SpherePattern part = patterns::sample_reference(r, 2);
  // Keep phi 0 to 90 and 270 to 358 only: the grid no longer goes round.
  patterns::SpherePattern cut = part;
  cut.phi_deg.clear();
  cut.level_db.clear();
  for (std::size_t i = 0; i < part.theta_deg.size(); ++i)
    for (std::size_t j = 0; j < part.phi_deg.size(); ++j)
      if (part.phi_deg[j] <= 90) {
        if (i == 0) cut.phi_deg.push_back(part.phi_deg[j]);
        cut.level_db.push_back(patterns::level_at(part, i, j));
      }
  row = json_row(cut);
  for (const char* key : {"directivity_dbi", "directivity_error_db", "frequency_mhz"})
    EXPECT_TRUE(std::isnan(number(row, key))) << key << ": " << row;
  EXPECT_NE(row.find("\"directivity_rule\":null"), std::string::npos) << row;
  EXPECT_NE(row.find("the grid does not cover the sphere"), std::string::npos) << row;
}

}  // namespace
}  // namespace beamcalc

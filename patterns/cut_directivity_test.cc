// Directivities integrated from cuts: analytic patterns whose directivity is known in closed
// form, written as cut files at one-degree sampling and read back, in both formats.
#include "patterns/cut_directivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "patterns/pattern_file.h"
#include "patterns/test_cuts.h"

namespace patterns {
namespace {

using std::numbers::pi;

double db(double ratio) {
  return 10 * std::log10(ratio);
}

double constant(double) {
  return 1;
}
double cos_squared(double a) {
  double c = std::cos(a * pi / 180);
  return c * c;
}
// The pattern cos^Q about Tilt degrees over the hemisphere around it, zero beyond.
template <int Q, int Tilt = 0>
double cos_power_front(double a) {
  double off = test::principal_angle(a - Tilt);
  return std::fabs(off) <= 90 ? std::pow(std::cos(off * pi / 180), Q) : 0.0;
}
double cardioid(double a) {
  return (1 + std::cos(a * pi / 180)) / 2;
}
// cos^2 of the elevation ahead, cos^4 behind.
double front_cos2_back_cos4(double a) {
  double c = std::cos(a * pi / 180);
  return std::fabs(a) <= 90 ? c * c : c * c * c * c;
}

// The integral of cos^k over -90 to 90 degrees.
double cos_power_integral(int k) {
  return std::sqrt(pi) * std::tgamma((k + 1) / 2.0) / std::tgamma(k / 2.0 + 1);
}
double separable_cos_power(int q) {
  return 4 * pi / (cos_power_integral(q) * cos_power_integral(q + 1));
}

struct Analytic {
  const char* name;
  test::Power h_plane;
  test::Power e_plane;
  double separable;  // the closed form, NaN where there is none to hand
  double elliptical;
};

const Analytic analytic[] = {
    // A short dipole: the elliptical rule is exact for it, and so is the separable one, since
    // its front and back halves agree.
    {"short_dipole", constant, cos_squared, 1.5, 1.5},
    // The same cos^q in both planes over the front hemisphere: P = cos^q(theta) about the peak,
    // D = 2 (q + 1) by the elliptical rule; the separable product cos^q(az) cos^q(el) has its
    // own closed form.
    {"cos1_front", cos_power_front<1>, cos_power_front<1>, separable_cos_power(1), 4},
    {"cos4_front", cos_power_front<4>, cos_power_front<4>, separable_cos_power(4), 10},
    {"cos12_front", cos_power_front<12>, cos_power_front<12>, separable_cos_power(12), 26},
    {"cos40_front", cos_power_front<40>, cos_power_front<40>, separable_cos_power(40), 82},
    // A tilted beam aimed off axis in both planes: both rules centre on the peaks, so the
    // separable one sees the untilted product.
    {"cos6_tilted", cos_power_front<6, -7>, cos_power_front<6, 20>, separable_cos_power(6), 14},
    // Front and back differ in both cuts, so pairing the H-plane's front with the vertical
    // cut's back would show: (pi/2 + 1) 4/3 + (pi/2 - 1) 16/15 over the sphere. Both halves of
    // the E-plane cut about either of its tied peaks integrate to 1/3 + 1/5, the H-plane's to 1.
    {"cardioid_split", cardioid, front_cos2_back_cos4,
     4 * pi / ((pi / 2 + 1) * 4 / 3 + (pi / 2 - 1) * 16 / 15), 8 / (2 * 8.0 / 15 + 2)},
};

enum class Layout { msi, csv_symmetric, csv_from_zero };

struct DirectivityCase {
  Analytic pattern;
  Layout layout;
};

std::string case_name(const ::testing::TestParamInfo<DirectivityCase>& info) {
  const char* layouts[] = {"msi", "csv_180", "csv_360"};
  return std::string(info.param.pattern.name) + "_" + layouts[static_cast<int>(info.param.layout)];
}

PatternFile read(const DirectivityCase& c) {
  const Analytic& p = c.pattern;
  std::string text = c.layout == Layout::msi ? test::msi_text(p.h_plane, p.e_plane)
                     : c.layout == Layout::csv_symmetric
                         ? test::csv_text(p.e_plane, p.h_plane, -180, 180, 1, 12.5)
                         : test::csv_text(p.e_plane, p.h_plane, 0, 359, 1);
  PatternFile file;
  ReadError error;
  EXPECT_TRUE(read_pattern(text, &file, &error)) << error.line << ": " << error.message;
  return file;
}

class ClosedForm : public ::testing::TestWithParam<DirectivityCase> {};

TEST_P(ClosedForm, IsMetWithinAHundredthOfADbAtOneDegree) {
  const Analytic& p = GetParam().pattern;
  PatternFile file = read(GetParam());
  ASSERT_TRUE(file.horizontal.full_circle && file.vertical.full_circle);
  std::optional<float> separable = directivity_separable(file.horizontal, file.vertical);
  std::optional<float> elliptical = directivity_elliptical(file.vertical, file.horizontal);
  ASSERT_TRUE(separable && elliptical);
  if (!std::isnan(p.separable)) {
    EXPECT_NEAR(*separable, db(p.separable), 0.01);
  }
  EXPECT_NEAR(*elliptical, db(p.elliptical), 0.01);
}

std::vector<DirectivityCase> all_cases() {
  std::vector<DirectivityCase> cases;
  for (const Analytic& a : analytic)
    for (Layout l : {Layout::msi, Layout::csv_symmetric, Layout::csv_from_zero})
      cases.push_back({a, l});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(, ClosedForm, ::testing::ValuesIn(all_cases()), case_name);

// The error left is that of linear interpolation between samples, which falls as the square of
// the spacing: halving it quarters the error.
TEST(Directivity, ConvergesAsTheSquareOfTheSpacing) {
  auto error_at = [](double step) {
    PatternFile file;
    ReadError error;
    std::string text = test::csv_text(cos_power_front<12>, cos_power_front<12>, -180, 180, step);
    EXPECT_TRUE(read_pattern(text, &file, &error)) << error.message;
    return *directivity_elliptical(file.vertical, file.horizontal) - db(26);
  };
  double coarse = error_at(4), fine = error_at(2);
  EXPECT_GT(std::fabs(coarse), 1e-3);
  EXPECT_NEAR(coarse / fine, 4, 0.2);
}

// The panel's vertical cut, peak on the horizon.
double panel_vertical_cut(double angle) {
  return test::panel_vertical(angle);
}

// The product counts its front-to-back ratio once: the separable rule rebuilds it exactly, and
// its directivity is that of the product, integrated here on its own.
TEST(DirectivitySeparable, IsExactForASectorPanelWithAFrontToBackRatio) {
  double exact = db(test::panel_directivity());
  EXPECT_NEAR(exact, 10.80, 0.005);
  PatternFile file;
  ReadError error;
  ASSERT_TRUE(read_pattern(test::msi_text(test::panel_h, panel_vertical_cut), &file, &error))
      << error.message;
  std::optional<float> d = directivity_separable(file.horizontal, file.vertical);
  ASSERT_TRUE(d);
  EXPECT_NEAR(*d, exact, 0.01);
}

// Where the back horizon lies in a null of the vertical cut, the rear power is floored at the
// product of the highest powers behind, so that the rebuilt rear stays below the peak: here the
// vertical cut's back half is 0.2 sin^2(2 el), 0 at the back horizon and 0.2 at 45 degrees, and
// the horizontal cut is highest behind at 90 degrees, 0.55, so r = 0.11.
TEST(DirectivitySeparable, FloorsTheRearPowerWhereTheBackHorizonIsANull) {
  PatternFile file;
  ReadError error;
  ASSERT_TRUE(
      read_pattern(test::msi_text(test::cardioid_over_floor, test::lobe_above_null), &file, &error))
      << error.message;
  // Over the azimuths ahead and behind, and the elevation integrals of cos^2 and of
  // 0.2 sin^2(2 el) against cos el, 4/3 and 0.2 (16/15).
  double h_front = 0.9 * (pi / 2 + 1) + 0.1 * pi, h_back = 0.9 * (pi / 2 - 1) + 0.1 * pi;
  double expected = 4 * pi / (h_front * 4 / 3 + h_back * 0.2 * 16 / 15 / 0.11);
  std::optional<float> d = directivity_separable(file.horizontal, file.vertical);
  ASSERT_TRUE(d);
  EXPECT_NEAR(*d, db(expected), 0.01);
}

TEST(Directivity, NeedsBothCutsRoundTheFullCircle) {
  PatternFile file;
  ReadError error;
  ASSERT_TRUE(read_pattern(test::csv_text(cos_squared, constant, -90, 90, 1), &file, &error));
  ASSERT_FALSE(file.vertical.full_circle);
  EXPECT_FALSE(directivity_separable(file.horizontal, file.vertical));
  EXPECT_FALSE(directivity_elliptical(file.vertical, file.horizontal));
  IntegratedDirectivity result = integrate_cuts(file);
  EXPECT_FALSE(result.separable_dbi || result.elliptical_dbi);
  EXPECT_EQ(result.note, "the cuts cover only part of the circle: no integrated directivity");

  Cut partial = file.vertical;
  ASSERT_TRUE(read_pattern(test::msi_text(constant, cos_squared), &file, &error));
  file.horizontal = partial;
  EXPECT_EQ(integrate_cuts(file).note,
            "the horizontal cut covers only part of the circle: no integrated directivity");
}

// A stated gain gives the efficiency G/D: a short dipole of 1.5 that is half efficient has a gain
// of 0.75, -1.249 dBi, or 2.15 dB less in dBd.
TEST(IntegrateCuts, GivesTheEfficiencyThatAStatedGainImplies) {
  struct {
    const char* gain_line;
    double percent;
  } cases[] = {
      {"GAIN -1.2494 dBi\n", 50},
      {"GAIN -3.3994 dBd\n", 50},
      {"GAIN 1.7609 dBi\n", 100},
  };
  for (const auto& c : cases) {
    PatternFile file;
    ReadError error;
    ASSERT_TRUE(read_pattern(test::msi_text(constant, cos_squared, c.gain_line), &file, &error));
    IntegratedDirectivity result = integrate_cuts(file);
    ASSERT_TRUE(result.separable_efficiency_percent && result.elliptical_efficiency_percent)
        << c.gain_line;
    EXPECT_NEAR(*result.separable_efficiency_percent, c.percent, 0.1) << c.gain_line;
    EXPECT_NEAR(*result.elliptical_efficiency_percent, c.percent, 0.1) << c.gain_line;
    EXPECT_EQ(result.note, "");
  }
  PatternFile file;
  ReadError error;
  ASSERT_TRUE(read_pattern(test::msi_text(constant, cos_squared), &file, &error));
  IntegratedDirectivity result = integrate_cuts(file);
  EXPECT_TRUE(result.separable_dbi && result.elliptical_dbi);
  EXPECT_FALSE(result.separable_efficiency_percent || result.elliptical_efficiency_percent);
}

// Between two samples the power, not the level in dB, runs linearly: eight samples of a cut that
// alternates between 0 and -100 dB every 45 degrees hold half their power on average.
TEST(DirectivityElliptical, InterpolatesThePowerLinearlyInAngle) {
  Cut alternating;
  alternating.full_circle = true;
  for (int i = 0; i < 8; ++i) {
    alternating.angle_deg.push_back(static_cast<float>(-180 + 45 * i));
    alternating.level_db.push_back(i % 2 == 0 ? 0.0f : -100.0f);
  }
  Cut flat = alternating;
  std::fill(flat.level_db.begin(), flat.level_db.end(), 0.0f);
  // p falls linearly from 1 at the peak (-180) to ~0 at 45 degrees and back up to 1 at 90; the
  // integral of that against sin(theta) from 0 to 180 degrees in closed form, per half.
  auto hat_integral = [](double a, double b, bool rising) {
    // The integral over [a, b] of (rising ? (t - a) : (b - t)) / (b - a) times sin t.
    double h = b - a;
    double f = rising ? (-b * std::cos(b) + a * std::cos(a) + std::sin(b) - std::sin(a) -
                         a * (std::cos(a) - std::cos(b)))
                      : (b * (std::cos(a) - std::cos(b)) + b * std::cos(b) - a * std::cos(a) -
                         std::sin(b) + std::sin(a));
    return f / h;
  };
  double q = pi / 4;
  double half = hat_integral(0, q, false) + hat_integral(q, 2 * q, true) +
                hat_integral(2 * q, 3 * q, false) + hat_integral(3 * q, 4 * q, true);
  std::optional<float> d = directivity_elliptical(alternating, flat);
  ASSERT_TRUE(d);
  EXPECT_NEAR(*d, db(8 / (2 * half + 2 * 2)), 1e-4);
}

}  // namespace
}  // namespace patterns

#include "beamcalc/compare_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "patterns/reference_patterns.h"

namespace beamcalc {
namespace {

using patterns::Reconstruction;
using patterns::ReferenceKind;
using patterns::ReferencePattern;
using patterns::SpherePattern;

constexpr double pi = 3.14159265358979323846;

const ReferencePattern product{.kind = ReferenceKind::product,
                               .horizontal_width_deg = 90,
                               .vertical_width_deg = 20,
                               .front_to_back_db = 6,
                               .vertical_floor_db = 25};

const SphereComparison& method(const SphereComparisons& c, Reconstruction m) {
  for (const SphereComparison& one : c.methods)
    if (one.method == m) return one;
  return c.methods.front();
}

// A product is what the separable rule rebuilds exactly from its cuts, so on the grid the cuts
// were sampled from nothing is off; the other two rules are not exact for it.
TEST(CompareSphere, TheSeparableRuleRebuildsAProduct) {
  SpherePattern sphere = patterns::sample_reference(product, 2);
  SphereComparisons c = compare_sphere(sphere);
  ASSERT_EQ(c.methods.size(), 3u);
  const SphereComparison& s = method(c, Reconstruction::separable);
  ASSERT_TRUE(s.errors);
  EXPECT_LT(s.errors->max_abs_db, 0.01);
  EXPECT_LT(s.errors->mean_abs_db, 0.01);
  EXPECT_LT(s.errors->max_abs_20db_db, 0.01);
  ASSERT_TRUE(s.delta_db);
  EXPECT_LT(std::fabs(*s.delta_db), 0.01);
  ASSERT_TRUE(c.directivity_dbi && s.directivity_dbi);
  EXPECT_NEAR(*s.directivity_dbi - *c.directivity_dbi, *s.delta_db, 1e-5);
  EXPECT_GT(method(c, Reconstruction::elliptical).errors->max_abs_db, 0.1);
}

// A lobe planted off both principal cuts is invisible to every reconstruction: the separable
// rule still gives the product there, so its largest error is the lobe's rise over the product,
// and the sphere, holding more power, has the lower directivity.
TEST(CompareSphere, ALobeOffBothCutsIsTheError) {
  SpherePattern sphere = patterns::sample_reference(product, 2);
  double rise = 0;  // the largest rise of the lobe over the product, floored as compared
  std::size_t phis = sphere.phi_deg.size();
  for (std::size_t i = 0; i < sphere.theta_deg.size(); ++i)
    for (std::size_t j = 0; j < phis; ++j) {
      double theta = sphere.theta_deg[i], phi = sphere.phi_deg[j];
      double off = std::hypot(theta - 45, phi - 120);  // a round lobe at theta 45, phi 120
      if (off > 10) continue;
      float& level = sphere.level_db[i * phis + j];
      double lobe = -12 - off * off / 10;
      double before = std::fmax(level, -40.0);
      if (lobe > level) level = static_cast<float>(lobe);
      rise = std::fmax(rise, std::fmax(level, -40.0f) - before);
    }
  ASSERT_GT(rise, 10);
  SphereComparisons c = compare_sphere(sphere);
  const SphereComparison& s = method(c, Reconstruction::separable);
  ASSERT_TRUE(s.errors);
  EXPECT_NEAR(s.errors->max_abs_db, rise, 0.01);
  // The lobe covers less than 100 pi square degrees of the sphere's 4 pi steradians.
  double share = 100 * pi * (pi / 180) * (pi / 180) / (4 * pi);
  EXPECT_GT(s.errors->mean_abs_db, 0);
  EXPECT_LT(s.errors->mean_abs_db, rise * share + 0.01);
  EXPECT_GT(*s.delta_db, 0);
}

// The whole sphere of one level every 90 degrees: each rule rebuilds it exactly, and its
// directivity is 0 dBi, so every figure of every row is 0.
SpherePattern isotropic() {
  SpherePattern s;
  s.theta_deg = {0, 90, 180};
  s.phi_deg = {0, 90, 180, 270};
  s.level_db.assign(12, 3.5f);
  s.frequency_mhz = 145.5;
  return s;
}

TEST(CompareSphereText, EveryFormat) {
  struct Case {
    Format format;
    std::string text;
  } cases[] = {
      {Format::csv,
       "file,frequency_mhz,method,mean_abs_error_db,max_abs_error_db,mean_abs_error_20db_db,"
       "max_abs_error_20db_db,directivity_dbi,directivity_delta_db,notes\n"
       "iso.out,145.5,separable,0.00,0.00,0.00,0.00,0.00,0.00,\n"
       "iso.out,145.5,elliptical,0.00,0.00,0.00,0.00,0.00,0.00,\n"
       "iso.out,145.5,bilinear,0.00,0.00,0.00,0.00,0.00,0.00,\n"},
      {Format::json,
       "{\"file\":\"iso.out\",\"frequency_mhz\":145.5,\"method\":\"separable\","
       "\"mean_abs_error_db\":0.00,\"max_abs_error_db\":0.00,\"mean_abs_error_20db_db\":0.00,"
       "\"max_abs_error_20db_db\":0.00,\"directivity_dbi\":0.00,\"directivity_delta_db\":0.00,"
       "\"notes\":[]}\n"
       "{\"file\":\"iso.out\",\"frequency_mhz\":145.5,\"method\":\"elliptical\","
       "\"mean_abs_error_db\":0.00,\"max_abs_error_db\":0.00,\"mean_abs_error_20db_db\":0.00,"
       "\"max_abs_error_20db_db\":0.00,\"directivity_dbi\":0.00,\"directivity_delta_db\":0.00,"
       "\"notes\":[]}\n"
       "{\"file\":\"iso.out\",\"frequency_mhz\":145.5,\"method\":\"bilinear\","
       "\"mean_abs_error_db\":0.00,\"max_abs_error_db\":0.00,\"mean_abs_error_20db_db\":0.00,"
       "\"max_abs_error_20db_db\":0.00,\"directivity_dbi\":0.00,\"directivity_delta_db\":0.00,"
       "\"notes\":[]}\n"},
      {Format::table,
       "iso.out at 145.5 MHz: sphere 0.00 dBi, error estimate 0.00 dB\n"
       "     method  mean_error   max_error   mean_20db    max_20db directivity       delta\n"
       "                     dB          dB          dB          dB         dBi          dB\n"
       "  separable        0.00        0.00        0.00        0.00        0.00        0.00\n"
       " elliptical        0.00        0.00        0.00        0.00        0.00        0.00\n"
       "   bilinear        0.00        0.00        0.00        0.00        0.00        0.00\n"},
  };
  SpherePattern sphere = isotropic();
  SphereComparisons c = compare_sphere(sphere);
  for (const Case& k : cases) {
    Output output{k.format, 2, {}};
    EXPECT_EQ(compare_header_text(output) + compare_sphere_text(output, "iso.out", sphere, c),
              k.text);
  }
}

// A sphere whose principal cuts do not go round (the upper half only) has no reconstruction:
// every row says why, and shows no figure.
TEST(CompareSphereText, AHalfSphereHasNoReconstruction) {
  SpherePattern sphere = patterns::sample_reference(product, 10, 90);
  SphereComparisons c = compare_sphere(sphere);
  Output output{Format::csv, 2, {}};
  std::string text = compare_sphere_text(output, "half.csv", sphere, c);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1),
            "half.csv,,separable,,,,,,,separable: the principal cuts do not go round the full "
            "circle\n");
}

}  // namespace
}  // namespace beamcalc

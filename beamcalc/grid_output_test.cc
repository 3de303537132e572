#include "beamcalc/grid_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "patterns/grid_file.h"
#include "patterns/principal_cuts.h"
#include "patterns/reference_patterns.h"
#include "patterns/sphere_directivity.h"

namespace beamcalc {
namespace {

using patterns::PatternInput;
using patterns::Reconstruction;
using patterns::SpherePattern;

// The product h(az) v(el) with a 6 dB front-to-back ratio, 90 and 20 degree widths and a
// 25 dB floor: 10.80 dBi over the whole sphere, from the two factors' own integrals.
const patterns::ReferencePattern product{.kind = patterns::ReferenceKind::product,
                                         .horizontal_width_deg = 90,
                                         .vertical_width_deg = 20,
                                         .front_to_back_db = 6,
                                         .vertical_floor_db = 25};
constexpr double product_dbi = 10.80;

PatternInput sphere_input(double step_deg) {
  PatternInput input;
  input.kind = patterns::InputKind::grid;
  input.spheres.push_back(patterns::sample_reference(product, step_deg));
  return input;
}

// The product's own principal cuts as a pattern file, with a gain or without.
PatternInput cuts_input(std::optional<float> gain_dbi) {
  patterns::PrincipalCuts cuts = patterns::principal_cuts(patterns::sample_reference(product, 1));
  PatternInput input;
  input.cuts.horizontal = cuts.horizontal;
  input.cuts.vertical = cuts.vertical;
  input.cuts.gain_dbi = gain_dbi;
  return input;
}

// Each grid, written and read back, integrates to the product's directivity within the
// quadrature's own estimate (and the 0.005 dB that the closed form's figure is rounded to).
TEST(GridOfInput, ReadBackGivesTheDirectivity) {
  struct Case {
    const char* name;
    PatternInput input;
    double step_deg;
    const char* header;
  } cases[] = {
      {"a sphere on the grid", sphere_input(1), 1, "theta_deg,phi_deg,level_db\n"},
      {"a sphere read at a finer step", sphere_input(2), 1, "theta_deg,phi_deg,level_db\n"},
      {"a sphere read at a coarser step", sphere_input(1), 2, "theta_deg,phi_deg,level_db\n"},
      {"cuts without a gain", cuts_input(std::nullopt), 1, "theta_deg,phi_deg,level_db\n"},
      {"cuts with a gain", cuts_input(9.5f), 1, "theta_deg,phi_deg,gain_dbi\n"},
  };
  for (const Case& c : cases) {
    SpherePattern sphere;
    ASSERT_FALSE(grid_of_input(c.input, Reconstruction::separable, c.step_deg, &sphere)) << c.name;
    std::string text = patterns::write_grid(sphere);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.header) << c.name;
    SpherePattern back;
    patterns::ReadError error;
    ASSERT_TRUE(patterns::read_grid(text, &back, &error)) << c.name << ": " << error.message;
    EXPECT_EQ(back.theta_deg.size(), 180 / c.step_deg + 1) << c.name;
    EXPECT_EQ(back.phi_deg.size(), 360 / c.step_deg) << c.name;
    patterns::SphereDirectivity d = patterns::sphere_directivity(back);
    ASSERT_TRUE(d.directivity_dbi && d.error_db) << c.name;
    EXPECT_NEAR(*d.directivity_dbi, product_dbi, *d.error_db + 0.005) << c.name;
    if (c.input.cuts.gain_dbi) {
      ASSERT_TRUE(d.gain_dbi) << c.name;
      EXPECT_FLOAT_EQ(*d.gain_dbi, *c.input.cuts.gain_dbi) << c.name;
    }
  }
}

TEST(GridOfInput, ASphereAtAnotherStepSaysSo) {
  SpherePattern sphere;
  ASSERT_FALSE(grid_of_input(sphere_input(2), Reconstruction::separable, 1, &sphere));
  ASSERT_EQ(sphere.notes.size(), 1u);
  EXPECT_EQ(sphere.notes[0],
            "grid: read at every 1.0 degrees from the input's step of 2.0 degrees, bilinear in "
            "power");
  ASSERT_FALSE(grid_of_input(sphere_input(1), Reconstruction::separable, 1, &sphere));
  EXPECT_TRUE(sphere.notes.empty());
}

TEST(GridOfInput, FaultsOfTheInput) {
  PatternInput two = sphere_input(10);
  two.kind = patterns::InputKind::nec_output;
  two.spheres.push_back(two.spheres.front());
  SpherePattern sphere;
  Fault fault = grid_of_input(two, Reconstruction::separable, 1, &sphere);
  EXPECT_EQ(fault.status, status_usage);
  EXPECT_EQ(fault.message, "--grid writes one pattern, and the input holds 2");

  PatternInput half = cuts_input(std::nullopt);
  half.cuts.vertical.full_circle = false;
  fault = grid_of_input(half, Reconstruction::bilinear, 1, &sphere);
  EXPECT_EQ(fault.status, status_failed);
  EXPECT_EQ(fault.message, "the grid needs both cuts round the full circle");
}

}  // namespace
}  // namespace beamcalc

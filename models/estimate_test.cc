#include "models/estimate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/directivity.h"

namespace models {
namespace {

constexpr double degree = 3.14159265358979323846 / 180;

// Each withheld figure is checked against the model's own pattern on both sides of its
// boundary: the reason must stand exactly where the pattern misbehaves.
TEST(Validity, GaussianPeakLeavesTheAxisWhereTheReasonStands) {
  for (float width : {207.4f, 207.5f, 120.0f, 300.0f}) {
    Guard guard;
    float n = gaussian_exponent(width, 3, guard);
    bool rises = gaussian_power(n, 2 * degree) > gaussian_power(n, 0);
    bool flagged = !estimate({width, width, 3}).reason[1].empty();
    EXPECT_EQ(rises, flagged) << width << " N=" << n;
  }
}

TEST(Validity, DipoleNullGrowsTowardsTheBackWhereTheReasonStands) {
  for (float width : {89.86f, 89.87f, 60.0f, 120.0f}) {
    Guard guard;
    float n_e = dipole_null_exponents(width, width, 3, guard).e_plane;
    bool grows = dipole_null_e_power(n_e, 179.5 * degree) > dipole_null_e_power(n_e, 179 * degree);
    Estimates e = estimate({width, width, 3});
    EXPECT_EQ(grows, e.reason[3] == "dipole_null: E-plane exponent negative") << width;
  }
}

TEST(Validity, ClosedFormsOnlyAtThreeDecibels) {
  struct Case {
    float level;
    bool given;
  };
  for (Case c : {Case{3, true}, Case{-3, true}, Case{2.95f, true}, Case{3.05f, true},
                 Case{2.94f, false}, Case{3.06f, false}, Case{10, false}}) {
    Estimates e = estimate({90, 90, c.level});
    EXPECT_EQ(e.value[4].has_value(), c.given) << c.level;
    EXPECT_EQ(e.value[5].has_value(), c.given) << c.level;
    if (!c.given) {
      EXPECT_EQ(e.reason[4], "kraus: holds only at 3 dB");
    }
  }
}

TEST(Validity, EveryFigureIsAValueOrAReason) {
  for (float e_plane = 1; e_plane <= 360; e_plane += 7)
    for (float level : {1.0f, 3.0f, 10.0f, 20.0f}) {
      Estimates e = estimate({e_plane, 90, level});
      for (int i = 0; i < figure_count; ++i) {
        EXPECT_NE(e.value[i].has_value(), !e.reason[i].empty()) << e_plane << " " << i;
        if (e.value[i]) {
          EXPECT_GE(*e.value[i], 0) << e_plane << " " << i;
        } else {
          EXPECT_EQ(e.reason[i].rfind(std::string(figure_name(Figure(i))) + ": ", 0), 0u);
        }
      }
    }
}

}  // namespace
}  // namespace models

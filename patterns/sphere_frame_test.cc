#include "patterns/sphere.h"

#include <gtest/gtest.h>

namespace patterns {
namespace {

struct PlaneCase {
  double phi, elevation, theta_expected, phi_expected;
};

// Up the vertical plane of azimuth 30: the horizon ahead, straight up, over the top to the
// horizon behind (azimuth 210), and straight down.
TEST(VerticalPlaneDirection, GoesOverTheTopToTheFarSide) {
  for (PlaneCase c :
       {PlaneCase{30, 0, 90, 30}, PlaneCase{30, 45, 45, 30}, PlaneCase{30, 90, 0, 0},
        PlaneCase{30, 135, 45, 210}, PlaneCase{30, 180, 90, 210}, PlaneCase{30, -45, 135, 30},
        PlaneCase{30, -90, 180, 0}, PlaneCase{350, -135, 135, 170}}) {
    Direction d = vertical_plane_direction(c.phi, c.elevation);
    EXPECT_NEAR(d.theta_deg, c.theta_expected, 1e-9) << c.phi << " " << c.elevation;
    EXPECT_NEAR(d.phi_deg, c.phi_expected, 1e-9) << c.phi << " " << c.elevation;
  }
}

TEST(HorizontalAngle, TurnsIntoPhiAndBack) {
  for (double a : {0.0, 1.0, 90.0, 180.0, 270.0, 359.5}) {
    double phi = phi_of_horizontal_angle(a);
    EXPECT_GE(phi, 0);
    EXPECT_LT(phi, 360);
    EXPECT_NEAR(horizontal_angle_of_phi(phi), a, 1e-9);
  }
}

}  // namespace
}  // namespace patterns

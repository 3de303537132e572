// Analytic antenna patterns sampled into whole spheres: the references whose directivity is
// known from a closed form or from a quadrature of the formula itself, against which every
// figure drawn from a grid or from two cuts is checked.
#pragma once

#include "patterns/sphere.h"

namespace patterns {

enum class ReferenceKind {
  short_dipole,  // sin^2 of the angle from the z axis: D = 1.5
  cos_n,         // cos^n of the angle from the peak over the hemisphere about it, zero beyond
  gaussian,      // an elliptical Gaussian beam, half power at half of each width
  product,       // h(az) v(el), h = (1 - e) ((1 + cos az)/2)^a + e, v = (1 - s) cos(el)^b + s
  sector         // the system-level simulation sector model: parabolas in dB, capped
};

// One reference pattern. In the product, e and s are the two floors, and a and b give the
// shaped parts (before the floors are added) half power at half of each width. The peak points at
// azimuth peak_phi_deg and elevation peak_elevation_deg (positive upwards). Every kind but cos_n is
// written in the azimuth from the peak's, az in
// (-180, 180], and the elevation from the peak's, el = 90 - theta - peak_elevation_deg: a tilt
// shifts the elevation pattern as the planning tools' sector models do, rather than turning it.
struct ReferencePattern {
  ReferenceKind kind = ReferenceKind::short_dipole;
  double peak_phi_deg = 0;
  double peak_elevation_deg = 0;
  double n = 2;                      // cos_n: the exponent
  double horizontal_width_deg = 65;  // gaussian, product, sector: the 3 dB widths
  double vertical_width_deg = 10;
  double front_to_back_db = 30;   // product: the floor of the horizontal factor; sector: Am
  double vertical_floor_db = 30;  // product: the floor of the vertical factor; sector: SLAv
};

// The power relative to the peak's in a direction.
double reference_power(const ReferencePattern& r, Direction d);

// The pattern as dB relative to its peak on a grid of theta 0 to 180 and phi 0 to 360 - step
// (theta_last_deg 90 for the upper hemisphere only); a zero power is -infinity.
SpherePattern sample_reference(const ReferencePattern& r, double step_deg,
                               double theta_last_deg = 180);

}  // namespace patterns

// Whole spheres moved onto another grid: the grid every step, and a sphere's levels read at
// another grid's directions, which both --compare and --grid need.
#pragma once

#include <optional>

#include "patterns/sphere.h"

namespace beamcalc {

// The regular step of sphere's grid: the gap between its first two thetas when 180 is a whole
// number of such steps, else empty.
std::optional<double> grid_step(const patterns::SpherePattern& sphere);

// sphere read at the angles of grid (its levels are ignored): power_at at each direction, as dB,
// NaN where sphere does not cover it. The kind of levels, frequency and notes are sphere's.
patterns::SpherePattern resampled(const patterns::SpherePattern& sphere,
                                  const patterns::SpherePattern& grid);

// The empty grid of theta 0 to 180 and phi 0 to 360 less one step, every step_deg (which
// divides 180).
patterns::SpherePattern regular_grid(double step_deg);

}  // namespace beamcalc

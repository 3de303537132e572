// How far one pattern on the sphere lies from another on the same grid: the measure of a
// reconstruction against the whole sphere it was rebuilt from.
#pragma once

#include <optional>

#include "patterns/sphere.h"

namespace patterns {

// Errors in dB between two patterns, each taken relative to its own peak and floored at 40 dB
// below it, so that the nulls, where a few tenths of a degree move a level by tens of dB, do
// not swamp the comparison. Means are weighted by solid angle; "within 20 dB" counts only the
// directions where the truth lies within 20 dB of its peak, the beam that coverage depends on.
struct SphereErrors {
  double mean_abs_db = 0;
  double max_abs_db = 0;
  double mean_abs_20db_db = 0;
  double max_abs_20db_db = 0;
};

// Levels more than this far below a pattern's peak count as this far below.
inline constexpr double compare_floor_db = 40;

// The errors of rebuilt against truth; empty unless both have the same angles, at least two
// thetas and a peak with a field.
std::optional<SphereErrors> compare_patterns(const SpherePattern& truth,
                                             const SpherePattern& rebuilt);

// The solid angle in steradians that grid point (i, j) stands for: the band between the
// midpoints of its theta and its neighbours' (the poles' bands end at the pole, the grid's first
// and last theta elsewhere), times its share of phi, half the way to each neighbour round the
// circle. Over a grid of the whole sphere the weights sum to 4 pi.
double solid_angle(const SpherePattern& p, std::size_t i, std::size_t j);

}  // namespace patterns

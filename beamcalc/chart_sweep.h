// The sweep of E-plane beamwidths a chart covers, and the estimates for each of its sets.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "models/estimate.h"

namespace beamcalc {

// E-plane beamwidths from, from + step, ... up to to, each with an H-plane beamwidth ratio
// times as wide, all measured at level dB below the peak.
struct Sweep {
  float level = 10;  // as an input set would store it
  double from = 20;  // degrees
  double to = 340;   // degrees (reached when the step divides the span)
  double step = 2;   // degrees
  double ratio = 1;
};

// The most beamwidths one sweep takes; a finer sweep is refused, not a huge output.
inline constexpr std::size_t max_points = 100000;

// How many beamwidths the sweep visits (to itself when the step divides the span up to
// rounding); 0 when that is more than max_points.
std::size_t point_count(double from, double to, double step);

// The i-th input set, its beamwidths rounded to single precision as typed values would be.
models::Set set_at(const Sweep& sweep, std::size_t i);

// The H-plane beamwidth ratio times e_plane, rounded to single precision.
float h_plane_for(const Sweep& sweep, float e_plane);

// One set of the sweep and its estimates; none where the set lies outside the ranges that
// beamcalc takes (beamwidths in (0, 360] degrees).
struct SweepPoint {
  models::Set set;
  std::optional<models::Estimates> estimates;
};

// Every set of the sweep in order.
std::vector<SweepPoint> sweep_points(const Sweep& sweep);

}  // namespace beamcalc

// Directivity integrated from two principal-plane cuts, by two reconstructions of the whole
// pattern from them.
//
// Each cut gives the power p relative to its own maximum, 10^((level - max)/10), at its samples,
// and p varies linearly in angle between neighbouring samples (round the circle across the gap
// from the last sample to the first). Levels more than 300 dB below the maximum count as 300 dB
// below, which keeps every product of powers in the normal range of double. Each reconstruction
// reduces the integral over the sphere to one-dimensional integrals of p against 1, cos or sin
// of the angle, and these are taken exactly for the piecewise-linear p: a trapezoid for the
// weight 1, and for a cosine weight the exact integrals of the weight against the two linear
// pieces of each interval. The only error left is that of the linear interpolation itself, so
// the figures converge as the square of the sample spacing.
//
// Separable (the radio planner's sum of the two cuts' dB): P(az, el) = p_H(az) p_V(el, az),
// with az the horizontal cut's angle and el the elevation. Ahead (|az| <= 90) p_V is the
// vertical cut's front half, angles -90 to 90 read as the elevation; behind, its back half,
// where angle 180 - el is the elevation el seen from behind. With dOmega = cos(el) del daz the
// integral splits into (front of p_H) (front of p_V against cos el) + (back of p_H) (back of
// p_V against cos el), and D = 4 pi max P / that.
//
// Elliptical (about the beam peak): with theta the angle from the peak and phi round it,
// P = p_E(theta) cos^2 phi + p_H(theta) sin^2 phi, where theta runs along each cut from its own
// peak sample and each half of a cut (up to 180 degrees either side of its peak) serves the
// side of phi it points to. Integrating phi over each quadrant gives pi/4 per half-cut, so
// D = 4 pi / (pi/2 sum of the four integrals of p against sin theta) = 8 / that sum.
#pragma once

#include <optional>
#include <string>

#include "patterns/cut.h"
#include "patterns/pattern_file.h"

namespace patterns {

// The directivity in dBi by the separable rule; empty unless both cuts go round the full circle.
std::optional<float> directivity_separable(const Cut& horizontal, const Cut& vertical);

// The directivity in dBi by the elliptical rule; empty unless both cuts go round the full
// circle. The rule treats the two cuts alike.
std::optional<float> directivity_elliptical(const Cut& e_plane, const Cut& h_plane);

// The radiation efficiency G/D in per cent that a stated gain implies; empty when it does not
// fit a single.
std::optional<float> efficiency_percent(float gain_dbi, float directivity_dbi);

// Both directivities of a file's cuts, with the efficiencies its stated gain implies.
struct IntegratedDirectivity {
  std::optional<float> separable_dbi;
  std::optional<float> elliptical_dbi;
  std::optional<float> separable_efficiency_percent;
  std::optional<float> elliptical_efficiency_percent;
  std::string note;  // why the directivities are missing, when they are
};

IntegratedDirectivity integrate_cuts(const PatternFile& file);

}  // namespace patterns

// The directivity of a whole sphere, integrated from its grid, with the quadrature's own
// estimate of its error, and the gain and efficiency where the levels are absolute gains.
//
// The power p = 10^((level - peak)/10) is taken relative to the grid's largest level. Round
// each ring of constant theta, p is linear in phi between samples and goes round from the last
// phi to the first (the periodic trapezoid, a sum weighted by half the gaps either side); along
// theta, that ring integral f is linear between rings, and each interval's integral of f
// against sin(theta) is taken exactly. So D = 4 pi / (sum over theta of w_i f_i), and the only
// error is that of the linear interpolation, which falls as the square of the step. The error
// estimate is |D at the grid's step - D at twice it| in dB, twice the step being every other
// theta and every other phi (with the last theta kept); for an error falling as the square of
// the step, the true error is about a third of that.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "patterns/sphere.h"

namespace patterns {

// How much of the sphere a grid covers.
enum class SphereCover {
  whole,       // theta 0 to 180, phi round the circle
  upper_half,  // theta 0 to 90, phi round the circle: an antenna over ground
  partial      // anything else, or a grid with a point the input did not give: no integral
};

// Whether phi goes round the circle: two phis at least, and the gap from the last back to the
// first no wider than the widest gap between neighbours.
bool phi_goes_round(const SpherePattern& sphere);

SphereCover sphere_cover(const SpherePattern& sphere);

struct SphereDirectivity {
  std::optional<float> directivity_dbi;     // empty for a partial grid
  std::optional<float> error_db;            // the quadrature's estimate, empty with the directivity
  std::optional<float> gain_dbi;            // the largest level, for absolute power gains only
  std::optional<float> efficiency_percent;  // G/D, with the gain
  std::vector<std::string> notes;
};

// The directivity of a grid, integrated over the sphere (or the upper half-space for an upper
// hemisphere, with a note); a partial grid gives none, and a note says so.
SphereDirectivity sphere_directivity(const SpherePattern& sphere);

}  // namespace patterns

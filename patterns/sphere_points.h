// A sphere's grid from the points a whole-sphere file lists, in whatever order it lists them.
#pragma once

#include <cstddef>
#include <vector>

#include "patterns/pattern_file.h"
#include "patterns/sphere.h"

namespace patterns {

// One direction as a file gives it, with the line it came from.
struct SpherePoint {
  double theta_deg = 0;
  double phi_deg = 0;
  float level_db = 0;
  std::size_t line = 0;
};

// Places points on the grid of every theta and every phi among them (phi turned into [0, 360)):
// a direction given twice must repeat its level, and is kept once; at a pole the levels given
// at its several phis become their mean power at every phi; a point of the grid not given is NaN,
// with a note saying how many. Refuses, at the line of the point concerned, a theta outside
// [0, 180], a phi outside [-360, 360], a direction repeated with another level, and points that
// fill less than half their grid. Sets theta_deg, phi_deg, level_db and notes of *sphere.
bool sphere_of_points(std::vector<SpherePoint> points, SpherePattern* sphere, ReadError* error);

}  // namespace patterns

// One pattern cut in the angle convention that every computation on cuts shares.
#pragma once

#include <cstddef>
#include <vector>

namespace patterns {

// Samples of one principal-plane cut. Angles are in degrees, strictly increasing, and span less
// than 360; angle 0 is straight ahead, and in a vertical (E-plane) cut positive angles point
// upwards, so that 90 is straight up and 180 the horizon behind. Levels are in dB, higher meaning
// stronger, as read: the cut's maximum need not be 0, since every computation takes the cut
// relative to its own maximum. A full-circle cut goes round, its last sample joined to its first;
// any other cut ends at its first and last samples.
struct Cut {
  std::vector<float> angle_deg;
  std::vector<float> level_db;
  bool full_circle = false;
};

// The sample of maximum level, the first of them on a tie; 0 for a cut without samples.
std::size_t peak_sample(const Cut& cut);

// The angular distance in degrees from sample i to the next one round a full-circle cut: from
// the last sample, the step over 360 back to the first.
double step_after(const Cut& cut, std::size_t i);

}  // namespace patterns

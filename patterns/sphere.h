// A pattern over the sphere on a regular grid, in the frame of NEC-2: theta from the zenith in
// degrees (0 straight up, 90 the horizon, 180 straight down), phi the azimuth in degrees from +x
// towards +y (counter-clockwise seen from above). Whole spheres are the truth that every
// figure drawn from two cuts is measured against.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace patterns {

// What a sphere's levels are.
enum class SphereLevels {
  relative,       // dB, higher meaning stronger; the maximum need not be 0
  power_gain,     // dBi of absolute gain (NEC's POWER GAINS, a grid's gain_dbi)
  directive_gain  // dBi of directivity only (NEC's DIRECTIVE GAINS): no gain, no efficiency
};

// The levels at every (theta, phi) of the grid, theta-major: level_db[i * phi_deg.size() + j]
// at theta_deg[i], phi_deg[j]. Both angle lists increase strictly; theta lies in [0, 180] and phi
// in [0, 360). A direction without a field is -infinity; a point the input did not give is NaN
// (an incomplete grid, which says so in a note). At a pole (theta 0 or 180) every phi holds the
// same level.
struct SpherePattern {
  std::vector<double> theta_deg;
  std::vector<double> phi_deg;
  std::vector<float> level_db;
  SphereLevels levels = SphereLevels::relative;
  std::optional<double> frequency_mhz;
  std::vector<std::string> notes;  // what the reader assumed, or left out and why
};

inline float level_at(const SpherePattern& p, std::size_t i, std::size_t j) {
  return p.level_db[i * p.phi_deg.size() + j];
}

// A direction in the sphere's frame, in degrees.
struct Direction {
  double theta_deg = 90;
  double phi_deg = 0;
};

// The direction of the vector (x, y, z), which need not be a unit vector; phi is 0 at the poles.
Direction direction_of_vector(double x, double y, double z);

// The direction of elevation el (degrees, positive upwards, past 90 over the top to the far
// side: the angle of a vertical cut as Cut holds it) in the vertical plane of azimuth phi_deg.
// phi is 0 at the poles.
Direction vertical_plane_direction(double phi_deg, double elevation_deg);

// A Planet horizontal angle as the sphere's phi, and back, both in [0, 360). Both run
// counter-clockwise seen from above.
double phi_of_horizontal_angle(double horizontal_deg);
double horizontal_angle_of_phi(double phi_deg);

}  // namespace patterns

#include "beamcalc/sphere_grid.h"

#include <cmath>
#include <limits>

#include "patterns/principal_cuts.h"

namespace beamcalc {

std::optional<double> grid_step(const patterns::SpherePattern& sphere) {
  if (sphere.theta_deg.size() < 2) return std::nullopt;
  double step = sphere.theta_deg[1] - sphere.theta_deg[0];
  double steps = std::round(180 / step);
  if (!(steps >= 1) || std::fabs(steps * step - 180) > 1e-6) return std::nullopt;
  return 180 / steps;
}

patterns::SpherePattern resampled(const patterns::SpherePattern& sphere,
                                  const patterns::SpherePattern& grid) {
  patterns::SpherePattern out;
  out.theta_deg = grid.theta_deg;
  out.phi_deg = grid.phi_deg;
  out.levels = sphere.levels;
  out.frequency_mhz = sphere.frequency_mhz;
  out.notes = sphere.notes;
  out.level_db.reserve(out.theta_deg.size() * out.phi_deg.size());
  for (double theta : out.theta_deg)
    for (double phi : out.phi_deg) {
      std::optional<double> p = patterns::power_at(sphere, {theta, phi});
      out.level_db.push_back(p ? static_cast<float>(10 * std::log10(*p))
                               : std::numeric_limits<float>::quiet_NaN());
    }
  return out;
}

patterns::SpherePattern regular_grid(double step_deg) {
  patterns::SpherePattern grid;
  long steps = std::lround(180 / step_deg);
  for (long i = 0; i <= steps; ++i) grid.theta_deg.push_back(180.0 * i / steps);
  for (long j = 0; j < 2 * steps; ++j) grid.phi_deg.push_back(180.0 * j / steps);
  return grid;
}

}  // namespace beamcalc

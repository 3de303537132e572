#include "beamcalc/chart_sweep.h"

#include <cmath>

#include "beamcalc/set_line.h"

namespace beamcalc {

std::size_t point_count(double from, double to, double step) {
  // The slack keeps the last beamwidth of a sweep like 20 to 340 by 0.1, whose quotient comes
  // out a hair below a whole number.
  double intervals = (to - from) / step + 1e-9;
  if (!(intervals >= 0) || intervals >= static_cast<double>(max_points)) return 0;
  return static_cast<std::size_t>(std::floor(intervals)) + 1;
}

float h_plane_for(const Sweep& sweep, float e_plane) {
  return static_cast<float>(sweep.ratio * static_cast<double>(e_plane));
}

models::Set set_at(const Sweep& sweep, std::size_t i) {
  // From the start each time, so that rounding does not pile up along the sweep.
  float e = static_cast<float>(sweep.from + static_cast<double>(i) * sweep.step);
  return models::Set{e, h_plane_for(sweep, e), sweep.level};
}

std::vector<SweepPoint> sweep_points(const Sweep& sweep) {
  std::size_t n = point_count(sweep.from, sweep.to, sweep.step);
  std::vector<SweepPoint> points(n);
  for (std::size_t i = 0; i < n; ++i) {
    points[i].set = set_at(sweep, i);
    // The estimates hold only for sets beamcalc itself would take.
    if (range_error(points[i].set).empty()) points[i].estimates = models::estimate(points[i].set);
  }
  return points;
}

}  // namespace beamcalc

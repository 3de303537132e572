#include "beamchart/sweep.h"

#include <cmath>

#include "models/passes.h"

namespace beamchart {

std::size_t point_count(double from, double to, double step) {
  // The slack keeps the last beamwidth of a sweep like 20 to 340 by 0.1, whose quotient comes
  // out a hair below a whole number.
  double intervals = (to - from) / step + 1e-9;
  if (!(intervals >= 0) || intervals >= static_cast<double>(max_points)) return 0;
  return static_cast<std::size_t>(std::floor(intervals)) + 1;
}

float e_plane_at(const ChartOptions& options, std::size_t i) {
  // From the start each time, so that rounding does not pile up along the sweep.
  return static_cast<float>(options.from + static_cast<double>(i) * options.step);
}

float h_plane_for(const ChartOptions& options, float e_plane) {
  return static_cast<float>(options.ratio * static_cast<double>(e_plane));
}

Row evaluate(float e_plane, float h_plane, float level) {
  Row row;
  row.e_plane = e_plane;
  row.h_plane = h_plane;
  row.level = level;
  models::TrioFigures trio = models::trio_figures(e_plane, h_plane, level);
  row.cardioid = trio.cardioid;
  row.gaussian = trio.gaussian;
  row.cos_n = trio.cos_n;
  row.dipole_null = models::null_figures(e_plane, h_plane, level).dipole_null;
  return row;
}

std::vector<Row> sweep(const ChartOptions& options) {
  std::size_t n = point_count(options.from, options.to, options.step);
  std::vector<Row> rows;
  rows.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    float e = e_plane_at(options, i);
    rows.push_back(evaluate(e, h_plane_for(options, e), options.level));
  }
  return rows;
}

double kraus_db(float e_plane, float h_plane) {
  return 10.0 * std::log10(41253.0 / (static_cast<double>(e_plane) * h_plane));
}

double tai_pereira_db(float e_plane, float h_plane) {
  double e = e_plane, h = h_plane;
  return 10.0 * std::log10(72815.0 / (e * e + h * h));
}

}  // namespace beamchart

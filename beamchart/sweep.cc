#include "beamchart/sweep.h"

#include <cmath>

#include "models/directivity.h"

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

namespace {

// beamtrio's pass: the Gaussian and cardioid models, their two dB values, and only then the
// records, so a math error anywhere in that step leaves both without a figure and ends the run
// before Cos**N; a math error in the Cos**N step leaves the first two standing.
void evaluate_trio(Row& row) {
  models::Guard guard;
  float gaussian = models::gaussian_beam(row.e_plane, row.h_plane, row.level, guard);
  float cardioid = models::cardioid(row.e_plane, row.h_plane, row.level, guard);
  float cardioid_db = models::decibels(cardioid, guard);
  float gaussian_db = models::decibels(gaussian, guard);
  if (guard.failed()) return;
  row.cardioid = cardioid_db;
  row.gaussian = gaussian_db;

  if (!models::cos_n_applies(row.e_plane, row.h_plane)) return;
  float cos_n = models::cos_n(row.e_plane, row.h_plane, row.level, guard);
  float cos_n_db = models::decibels(cos_n, guard);
  if (!guard.failed()) row.cos_n = cos_n_db;
}

// beamnull's pass: one figure, or none when a math error ends the run.
void evaluate_null(Row& row) {
  models::Guard guard;
  float directivity = models::dipole_null(row.e_plane, row.h_plane, row.level, guard);
  float db = models::decibels(directivity, guard);
  if (!guard.failed()) row.dipole_null = db;
}

}  // namespace

Row evaluate(float e_plane, float h_plane, float level) {
  Row row;
  row.e_plane = e_plane;
  row.h_plane = h_plane;
  row.level = level;
  evaluate_trio(row);
  evaluate_null(row);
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

// The sweep of E-plane beamwidths and the figures the calculators give for each input set.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "beamchart/options.h"

namespace beamchart {

// One input set of the sweep with the estimates, in dB, exactly as the calculators store them
// before their 7.2 fields; empty where a calculator prints no figure for the set.
struct Row {
  float e_plane = 0;
  float h_plane = 0;
  float level = 0;
  std::optional<float> cardioid;
  std::optional<float> gaussian;
  std::optional<float> cos_n;
  std::optional<float> dipole_null;
};

// How many beamwidths from, from + step, ... up to to (to itself when the step divides the span
// up to rounding); 0 when that is more than max_points.
std::size_t point_count(double from, double to, double step);

// The i-th E-plane beamwidth, rounded to single precision as an input would be.
float e_plane_at(const ChartOptions& options, std::size_t i);

// The H-plane beamwidth ratio times e_plane, rounded to single precision.
float h_plane_for(const ChartOptions& options, float e_plane);

// What beamtrio and beamnull print for one input set of nonzero values.
Row evaluate(float e_plane, float h_plane, float level);

// Every row of the sweep the options describe.
std::vector<Row> sweep(const ChartOptions& options);

// The closed-form 3 dB estimates in dB, for beamwidths in degrees: Kraus 41253/(E H) and
// Tai-Pereira 72815/(E^2 + H^2).
double kraus_db(float e_plane, float h_plane);
double tai_pereira_db(float e_plane, float h_plane);

}  // namespace beamchart

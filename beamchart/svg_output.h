// The sweep as a chart: the four estimates and the two 3 dB formulas in dB against the E-plane
// beamwidth, as one self-contained SVG document.
#pragma once

#include <span>
#include <string>

#include "beamchart/options.h"
#include "beamchart/sweep.h"

namespace beamchart {

// The whole document. Each curve is a group with the id of its column in the table (cardioid,
// gaussian, cos_n, dipole_null, kraus, tai_pereira) holding one polyline per run of drawn
// points, or a dot for a run of one; a point is drawn only for a finite figure of 0 dB or more.
// The plot area is the rect with id "plot", the legend the group with id "legend".
std::string svg_text(std::span<const Row> rows, const ChartOptions& options);

}  // namespace beamchart

// The sweep as a chart: the estimates in dBi against the E-plane beamwidth, as one
// self-contained SVG document.
#pragma once

#include <span>
#include <string>

#include "beamcalc/chart_sweep.h"

namespace beamcalc::svg {

// The whole document. Each figure is a group with the id of its name (cardioid, gaussian, cos_n,
// dipole_null, kraus, tai_pereira) holding one polyline per run of points where the figure has a
// value, or a dot for a run of one: a point without one breaks the line. The plot area is the
// rect with id "plot", the legend the group with id "legend".
std::string svg_text(std::span<const SweepPoint> points, const Sweep& sweep);

}  // namespace beamcalc::svg

// The two cuts of a pattern file as polar plots side by side, with the models fitted to them, as
// one self-contained SVG document: drawn from the figures the engine has found in the file.
#pragma once

#include <string>

#include "beamcalc/cuts_figures.h"
#include "patterns/pattern_file.h"

namespace beamcalc::svg {

// The whole document. Each cut is a polar plot in dB relative to its own maximum, from 0 at the
// outer ring down to -range_db at the centre, angle 0 to the right and angles counter-clockwise.
// For each cut ("horizontal", "vertical"), the circle with id CUT_frame is the outer ring (the
// plot's centre and radius), the group CUT_measured holds the cut itself and CUT_levels a circle
// at each of the figures' levels that the range reaches with the beamwidth's edges marked. Each
// model (cardioid, gaussian, cos_n, dipole_null) fitted to both beamwidths at the first level is
// a dashed group CUT_MODEL round the cut's peak, or is missing from both plots, and the legend
// (the group with id "legend") says why.
std::string cut_plot_svg(const patterns::PatternFile& file, const CutsFigures& figures,
                         double range_db);

}  // namespace beamcalc::svg

// beamcalc chart: the estimates over a sweep of beamwidths, as an SVG chart or CSV rows.
#pragma once

namespace beamcalc::cli {

// Runs the command on the arguments (argv[0] is "chart"); returns the exit status.
int run_chart(int argc, char** argv);

}  // namespace beamcalc::cli

// beamcalc cuts: beamwidths, model estimates and integrated directivity from measured cuts.
#pragma once

namespace beamcalc::cli {

// Runs the command on the arguments (argv[0] is "cuts"); returns the exit status.
int run_cuts(int argc, char** argv);

}  // namespace beamcalc::cli

// beamcalc's main command: every estimate for sets from the command line, files or standard
// input.
#pragma once

namespace beamcalc::cli {

// Runs the command on the arguments (argv[0] is the program); returns the exit status.
int run_sets(int argc, char** argv);

}  // namespace beamcalc::cli

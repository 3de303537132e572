// Runs the registered benchmarks and ends with a table of each pairing against its reference.
#pragma once

#include <string>
#include <vector>

namespace bench {

// A benchmark and the reference it is held against, both by their registered names.
struct pairing {
  std::string ours;
  std::string reference;
  bool real_time = false;  // compare wall-clock time (child processes), not this process's CPU time
};

// Runs every benchmark (five repetitions unless the command line says otherwise), prints the
// usual console output, then per pairing the median time of each side, their ratio and their
// difference. Returns the exit status for main.
int run_and_compare(int argc, char** argv, const std::vector<pairing>& pairings);

}  // namespace bench

// beamcalc: the directivity models of beamtrio and beamnull on the command line.
#include <signal.h>

#include <string_view>

#include "beamcalc/chart_command.h"
#include "beamcalc/sets_command.h"

int main(int argc, char** argv) {
  // A reader that goes away shows as EPIPE from write, which ends the run quietly.
  ::signal(SIGPIPE, SIG_IGN);
  if (argc > 1 && std::string_view(argv[1]) == "chart")
    return beamcalc::run_chart(argc - 1, argv + 1);
  return beamcalc::run_sets(argc, argv);
}

/*
 * Starts the run, then passes the optional first argument to the dialogue loop, which never
 * returns.
 */
#include "beamtrio/calculator.h"
#include "dialogue/run_frame.h"

int main(int argc, char** argv) {
  dialogue::run_start();
  run_beamtrio(argc > 1 ? argv[1] : nullptr);
}

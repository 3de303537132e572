// The three-model directivity calculator.
#pragma once

// Runs the dialogue loop until the run ends; never returns.
[[noreturn]] void run_beamtrio(const char* first_argument);

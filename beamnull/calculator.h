// The dipole-null directivity calculator.
#pragma once

// Runs the dialogue loop until the run ends; never returns.
[[noreturn]] void run_beamnull(const char* first_argument);

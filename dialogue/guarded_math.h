// cos, log10 and exp that end the run with a math error report outside their range.
#pragma once

#include "models/math_check.h"

namespace dialogue {

using models::MathKind;

// The guarded functions wrap the models' classification: a domain error, singularity or overflow
// writes the math error report and ends the run with status 3.
double math_cos(double x);
double math_log10(double x);
double math_exp(double x);

// The math error report for function, then the exit cleanup and status 3.
[[noreturn]] void report_math_error(const char* function, MathKind kind);

}  // namespace dialogue

// cos, log10 and exp that end the run with a math error report outside their range.
#pragma once

namespace dialogue {

// What a guarded function makes of its argument.
enum class MathKind { none = 0, domain = 6201, singularity = 6202, overflow = 6203 };

// The classification alone, with the result the function gives when it is not an error.
MathKind check_cos(double x, double* result);
MathKind check_log10(double x, double* result);
MathKind check_exp(double x, double* result);

// The guarded functions: a domain error, singularity or overflow writes the math error report
// and ends the run with status 3.
double math_cos(double x);
double math_log10(double x);
double math_exp(double x);

// The math error report for function, then the exit cleanup and status 3.
[[noreturn]] void report_math_error(const char* function, MathKind kind);

}  // namespace dialogue

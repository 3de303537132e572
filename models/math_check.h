// What cos, log10 and exp make of an argument: a result, or the kind of math error it is.
#pragma once

namespace models {

// What cos, log10 or exp makes of its argument.
enum class MathKind { none = 0, domain = 6201, singularity = 6202, overflow = 6203 };

// The classification alone, with the result the function gives when it is not an error.
MathKind check_cos(double x, double* result);
MathKind check_log10(double x, double* result);
MathKind check_exp(double x, double* result);

}  // namespace models

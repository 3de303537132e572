// The math error report that ends a run where cos, log10 or exp left its range.
#pragma once

namespace dialogue {

// What the function made of its argument.
enum class MathFault { domain, singularity, overflow };

// The math error report for function, then the exit cleanup and status 3.
[[noreturn]] void report_math_error(const char* function, MathFault fault);

}  // namespace dialogue

// Fixed-point fields: a float right-justified in w characters with d decimals.
#pragma once

#include <string>

namespace dialogue {

// Formats x right-justified in exactly w characters with d decimals (0 <= d <= 80) into out,
// from its exact binary value with ties to the even digit; asterisks when it does not fit.
void format_fixed(float x, int w, int d, char* out);
std::string format_fixed(float x, int w, int d);

}  // namespace dialogue

// Fixed-point fields: a float right-justified in w characters with d decimals.
#pragma once

#include <cstddef>
#include <string>

namespace fields {

// Formats x right-justified in exactly w characters with d decimals (0 <= d <= 80) into out,
// from its exact binary value with ties to the even digit; asterisks when it does not fit.
void format_fixed(float x, int w, int d, char* out);
std::string format_fixed(float x, int w, int d);

// The room fixed_text needs: a sign, 39 digits, the point and 80 decimals.
inline constexpr std::size_t fixed_text_room = 128;

// x as a field of any width shows it, without padding: "-260.84", "0.50", "7." at 0 decimals,
// no sign when the digits are all zero; "NaN", "Infinity" and "-Infinity" for the others.
// Returns the length written to out.
std::size_t fixed_text(float x, int d, char* out);

}  // namespace fields

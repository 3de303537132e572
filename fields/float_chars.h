// Floating-point numbers from characters, as std::from_chars reads them in the general format,
// whatever the locale. The C++ library of the page's WebAssembly build (libc++ 14) has no
// std::from_chars for floating point; there float_from_chars is the project's own reader, which
// every native build tests against the C++ library's.
#pragma once

#include <charconv>

namespace fields {

// What std::from_chars gives for the characters: the characters taken, the nearest value, and
// result_out_of_range (the value untouched) where that value would be infinite, or zero from
// digits that are not all zero.
std::from_chars_result float_from_chars(const char* first, const char* last, float& value);
std::from_chars_result float_from_chars(const char* first, const char* last, double& value);

// The project's own reader, in every build.
std::from_chars_result own_float_from_chars(const char* first, const char* last, float& value);
std::from_chars_result own_float_from_chars(const char* first, const char* last, double& value);

}  // namespace fields

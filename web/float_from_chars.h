// std::from_chars for float and double in the general format, which libc++ 14, the C++ library
// of the WebAssembly build, lacks; the page's build includes this header ahead of every source,
// so that the number readers of beamcalc compile unchanged.
#pragma once

#include <charconv>

namespace web {

// What std::from_chars of the native build (libstdc++ 12) gives for the same characters: the
// same characters taken, the nearest value, and result_out_of_range (the value untouched) where
// that value would be infinite or zero from digits that are not all zero.
std::from_chars_result float_from_chars(const char* first, const char* last, float& value);
std::from_chars_result float_from_chars(const char* first, const char* last, double& value);

}  // namespace web

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return web::float_from_chars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return web::float_from_chars(first, last, value);
}

}  // namespace std
#endif

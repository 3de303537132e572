// Number tokens of a free-form list: character rules and conversion to single precision.
#pragma once

#include <string_view>

namespace fields {

// What became of a token: each step fails in one way only, so a caller maps it to its own error.
enum class TokenStatus {
  ok,
  malformed,      // breaks the rules for signs, points, exponent letters and digits
  unconvertible,  // characters after the exponent, or too large
};

// Checks the characters of a number token (without a trailing '*'): ok or malformed.
TokenStatus check_number_token(std::string_view token);

// Converts a token that passed check_number_token to single precision by its own
// decimal algorithm (27 digits, double arithmetic; not the C library's): ok with *value set, or
// unconvertible, *value then untouched.
TokenStatus convert_number_token(std::string_view token, float* value);

}  // namespace fields

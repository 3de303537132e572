// Number tokens of a free-form list: character rules and conversion to single precision.
#pragma once

#include <string_view>

namespace dialogue {

// Checks the characters of a number token (without a trailing '*'): 0, or 59 when it breaks the
// rules for signs, points, exponent letters and digits.
int check_number_token(std::string_view token);

// Converts a token that passed check_number_token to single precision by the dialogue's own
// decimal algorithm (27 digits, double arithmetic; not the C library's): 0 with *value set, or 64
// when it does not convert (characters after the exponent, or too large). *value is untouched on
// failure.
int convert_number_token(std::string_view token, float* value);

}  // namespace dialogue

// Input sets as text: a number, a line of three numbers, and the ranges a set must lie in.
#pragma once

#include <string>
#include <string_view>

#include "beamcalc/estimate.h"

namespace beamcalc {

enum class NumberStatus { ok, not_a_number, too_large };

// A number: an optional sign, digits with an optional point, an optional exponent (e or E with
// an optional sign and digits); nothing else. Rounded to single precision exactly as the
// calculators store a typed value.
NumberStatus parse_number(std::string_view token, float* value);

// What one line of set input is.
enum class LineKind { set, skipped, error };

struct LineResult {
  LineKind kind = LineKind::skipped;
  Set set;
  std::string error;  // LineKind::error: what is wrong, for "FILE:LINE: what is wrong"
};

// Parses one line (without its LF; a CR before it is dropped): three numbers separated by
// blanks, tabs or commas. Blank lines and lines starting with '#' are skipped; so is a header
// (fields that are not numbers at all) when may_be_header is set.
LineResult parse_set_line(std::string_view line, bool may_be_header);

// "" when the set lies in range, else what is wrong: beamwidths in (0, 360] degrees, a level
// that is not zero. *which receives the index (0 to 2) of the value at fault.
std::string range_error(const Set& set, int* which = nullptr);

// The shortest decimal text that reads back to the same float.
std::string number_text(float x);

// The same text written into buffer (number_chars_size characters), for output that makes no
// allocation per row; returns the end of the text.
inline constexpr int number_chars_size = 32;
char* number_chars(float x, char* buffer);

}  // namespace beamcalc

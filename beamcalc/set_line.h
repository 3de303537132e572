// Input sets as text: a number, a line of three numbers, the ranges a set must lie in, and the
// split of an input into lines.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "beamcalc/fault.h"
#include "models/estimate.h"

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
  models::Set set;
  std::string error;  // LineKind::error: what is wrong, for "FILE:LINE: what is wrong"
};

// Parses one line (without its line end; a CR at its end is dropped): three numbers separated
// by blanks, tabs or commas, or by semicolons (then a comma in a field is a decimal comma), or
// by tabs with decimal commas where blanks and commas would give more than three fields. Blank
// lines and lines starting with '#' are skipped; so is a header (no field a number, an ASCII
// letter somewhere) when may_be_header is set.
LineResult parse_set_line(std::string_view line, bool may_be_header);

// The set of the three command-line arguments from numbers[first], each a number as
// split_arguments found it, or the fault naming the argument (from 1) at fault: "argument N: what
// is wrong".
Fault parse_set_arguments(std::span<const std::string_view> numbers, std::size_t first,
                          models::Set* set);

// "" when the set lies in range, else what is wrong: beamwidths in (0, 360] degrees, a level as
// level_error takes it. *which receives the index (0 to 2) of the value at fault.
std::string range_error(const models::Set& set, int* which = nullptr);

// "" when the magnitude of a level lies above 0 and below 360 dB, else the one message for a
// level outside, in every command.
std::string level_error(float level);

// A level given alone as text (an option's value): "" with *level set to its magnitude, else
// what is wrong in the words of a set line.
std::string parse_level(std::string_view text, float* level);

// The shortest decimal text that reads back to the same float.
std::string number_text(float x);

// The same text written into buffer (number_chars_size characters), for output that makes no
// allocation per row; returns the end of the text.
inline constexpr int number_chars_size = 32;
char* number_chars(float x, char* buffer);

// Longer set lines are reported without being held, so that memory stays bounded.
inline constexpr std::size_t max_set_line = 4096;

// The split of one input into lines, fed in blocks of any size: a line ends at LF, CR LF,
// CR CR LF or a CR alone, and a BOM at the very start of the input is dropped.
struct LineSplit {
  std::string line;       // the line so far, without its end
  bool too_long = false;  // more than max_set_line bytes: line is then left empty
  int crs = 0;            // CRs after the line that are not yet known to end it alone (0 to 2)
  int bom = 0;            // BOM bytes matched at the start of the input; -1 once past it
};

// Takes bytes from the front of bytes, up to the end of the next line at most: returns how many
// it took, and sets *ended when a line ended (its text then in split.line, until next_line).
std::size_t split_line(LineSplit& split, std::string_view bytes, bool* ended);

// At the end of the input: true when a last line without a line end is left in split.line.
bool split_end(LineSplit& split);

// Forgets the line that ended, for the next one.
void next_line(LineSplit& split);

}  // namespace beamcalc

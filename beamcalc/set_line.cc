#include "beamcalc/set_line.h"

#include <charconv>
#include <cmath>

#include "beamcalc/text_escape.h"
#include "dialogue/number_token.h"

namespace beamcalc {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::size_t digits(std::string_view s, std::size_t i) {
  while (i < s.size() && is_digit(s[i])) ++i;
  return i;
}

bool well_formed(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t start = i;
  i = digits(s, i);
  bool whole = i > start;
  bool fraction = false;
  if (i < s.size() && s[i] == '.') {
    std::size_t after = i + 1;
    i = digits(s, after);
    fraction = i > after;
  }
  if (!whole && !fraction) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent = i;
    i = digits(s, i);
    if (i == exponent) return false;
  }
  return i == s.size();
}

// The fields of a line, one at a time and without a copy: runs of blanks and tabs or a comma with
// blanks around it separate them; an empty field between two commas stays a field, so that it is
// reported.
struct Fields {
  std::string_view line;
  std::size_t i = 0;
  bool empty_last = false;  // a trailing comma leaves an empty field

  explicit Fields(std::string_view text) : line(text) { skip_blanks(); }

  void skip_blanks() {
    while (i < line.size() && is_blank(line[i])) ++i;
  }

  bool next(std::string_view* field) {
    if (empty_last) {
      empty_last = false;
      *field = {};
      return true;
    }
    if (i >= line.size()) return false;
    std::size_t start = i;
    while (i < line.size() && !is_blank(line[i]) && line[i] != ',') ++i;
    *field = line.substr(start, i - start);
    skip_blanks();
    if (i < line.size() && line[i] == ',') {
      ++i;
      skip_blanks();
      empty_last = i == line.size();
    }
    return true;
  }
};

// Cut at a character, so that the message shows no half of one as bytes.
std::string quoted(std::string_view field) {
  constexpr int shown = 40;
  std::size_t end = 0;
  for (int n = 0; n < shown && end < field.size(); ++n) {
    std::size_t length = next_code_point(field.substr(end)).length;
    end += length ? length : 1;  // a byte that is not UTF-8 counts as one
  }
  std::string text(field.substr(0, end));
  if (end < field.size()) text += "...";
  return "'" + text + "'";
}

constexpr const char* value_names[] = {"E-plane beamwidth", "H-plane beamwidth", "level"};

}  // namespace

NumberStatus parse_number(std::string_view token, float* value) {
  if (!well_formed(token)) return NumberStatus::not_a_number;
  if (dialogue::convert_number_token(token, value) != 0) return NumberStatus::too_large;
  return NumberStatus::ok;
}

LineResult parse_set_line(std::string_view line, bool may_be_header) {
  LineResult result;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') return result;
  Fields fields(line);

  float values[3] = {};
  int numbers = 0;
  std::size_t count = 0;
  std::string first_fault;
  for (std::string_view part; fields.next(&part); ++count) {
    float x = 0;
    NumberStatus status = parse_number(part, &x);
    if (status == NumberStatus::ok) {
      if (numbers < 3) values[numbers] = x;
      ++numbers;
    } else if (first_fault.empty()) {
      first_fault = part.empty()                        ? "empty field " + std::to_string(count + 1)
                    : status == NumberStatus::too_large ? quoted(part) + " is too large"
                                                        : quoted(part) + " is not a number";
    }
  }
  if (numbers == 0 && may_be_header) return result;

  result.kind = LineKind::error;
  if (!first_fault.empty()) {
    result.error = first_fault;
  } else if (count != 3) {
    result.error = "expected 3 values, found " + std::to_string(count);
  } else {
    result.set = {values[0], values[1], values[2]};
    result.error = range_error(result.set);
    if (result.error.empty()) result.kind = LineKind::set;
  }
  return result;
}

std::string range_error(const Set& set, int* which) {
  const float beamwidths[] = {set.e_plane, set.h_plane};
  int unused = 0;
  if (!which) which = &unused;
  *which = 2;
  for (int i = 0; i < 2; ++i) {
    *which = i;
    if (!(beamwidths[i] > 0 && beamwidths[i] <= 360))
      return std::string(value_names[i]) + " " + number_text(beamwidths[i]) +
             " is outside (0, 360] degrees";
  }
  *which = 2;
  if (set.level == 0) return "level must not be zero";
  return "";
}

char* number_chars(float x, char* buffer) {
  auto [end, ec] = std::to_chars(buffer, buffer + number_chars_size, x);
  (void)ec;  // number_chars_size characters hold any float
  return end;
}

std::string number_text(float x) {
  char buffer[number_chars_size];
  return std::string(buffer, number_chars(x, buffer));
}

}  // namespace beamcalc

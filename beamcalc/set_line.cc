#include "beamcalc/set_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "beamcalc/text_escape.h"
#include "fields/number_chars.h"
#include "fields/number_token.h"

namespace beamcalc {

namespace {

using fields::is_blank;
using fields::is_digit;

std::string_view trimmed(std::string_view s) {
  std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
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

enum class Separator { blanks, semicolons, tabs };

// The fields of a line, one at a time and without a copy. With blanks as the separator, runs of
// blanks and tabs or a comma with blanks around it separate them; an empty field between two
// commas stays a field, so that it is reported. With semicolons or tabs, each one separates two
// fields, whose blanks around them are dropped.
struct Fields {
  std::string_view line;
  Separator separator = Separator::blanks;
  std::size_t i = 0;
  bool empty_last = false;  // a trailing comma leaves an empty field
  bool more = true;         // semicolons or tabs: a field is left

  Fields(std::string_view text, Separator by) : line(text), separator(by) {
    if (by == Separator::blanks) skip_blanks();
  }

  void skip_blanks() {
    while (i < line.size() && is_blank(line[i])) ++i;
  }

  bool next(std::string_view* field) {
    if (separator != Separator::blanks) return next_split(field);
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

  bool next_split(std::string_view* field) {
    if (!more) return false;
    std::size_t end = line.find(separator == Separator::semicolons ? ';' : '\t', i);
    if (end == std::string_view::npos) {
      end = line.size();
      more = false;
    }
    *field = trimmed(line.substr(i, end - i));
    i = end + 1;
    return true;
  }
};

std::size_t field_count(std::string_view line, Separator by) {
  Fields fields(line, by);
  std::size_t count = 0;
  for (std::string_view part; fields.next(&part);) ++count;
  return count;
}

// Semicolons when the line holds one; tabs when it holds a tab and a comma and blanks and
// commas would split it into more than three fields (a decimal comma splits a field in two);
// otherwise blanks and commas, as every line that reads with them is meant.
Separator separator_of(std::string_view line) {
  if (line.find(';') != std::string_view::npos) return Separator::semicolons;
  if (line.find('\t') != std::string_view::npos && line.find(',') != std::string_view::npos &&
      field_count(line, Separator::blanks) > 3)
    return Separator::tabs;
  return Separator::blanks;
}

// A field as a number, a comma in it read as a decimal point (blanks and commas leave none).
NumberStatus field_number(std::string_view field, float* value) {
  if (field.find(',') == std::string_view::npos) return parse_number(field, value);
  std::string point(field);
  for (char& c : point)
    if (c == ',') c = '.';
  return parse_number(point, value);
}

bool has_letter(std::string_view line) {
  return std::any_of(line.begin(), line.end(), fields::is_letter);
}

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
  if (fields::convert_number_token(token, value) != fields::TokenStatus::ok)
    return NumberStatus::too_large;
  return NumberStatus::ok;
}

LineResult parse_set_line(std::string_view line, bool may_be_header) {
  LineResult result;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') return result;
  Fields fields(line, separator_of(line));

  float values[3] = {};
  int numbers = 0;
  bool any_number = false;  // too large still counts: such a line is no header
  std::size_t count = 0;
  std::string first_fault;
  for (std::string_view part; fields.next(&part); ++count) {
    float x = 0;
    NumberStatus status = field_number(part, &x);
    any_number = any_number || status != NumberStatus::not_a_number;
    if (status == NumberStatus::ok) {
      if (numbers < 3) values[numbers] = x;
      ++numbers;
    } else if (first_fault.empty()) {
      first_fault = part.empty()                        ? "empty field " + std::to_string(count + 1)
                    : status == NumberStatus::too_large ? quoted(part) + " is too large"
                                                        : quoted(part) + " is not a number";
    }
  }
  if (may_be_header && !any_number && has_letter(line)) return result;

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

Fault parse_set_arguments(std::span<const std::string_view> numbers, std::size_t first,
                          models::Set* set) {
  float v[3] = {};
  for (std::size_t k = 0; k < 3; ++k)
    if (parse_number(numbers[first + k], &v[k]) != NumberStatus::ok)
      return input_fault("argument " + std::to_string(first + k + 1) + ": '" +
                         std::string(numbers[first + k]) + "' is too large");
  *set = {v[0], v[1], v[2]};
  int which = 0;
  std::string fault = range_error(*set, &which);
  if (fault.empty()) return {};
  return input_fault("argument " + std::to_string(first + static_cast<std::size_t>(which) + 1) +
                     ": " + fault);
}

std::string range_error(const models::Set& set, int* which) {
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
  return level_error(set.level);
}

std::string level_error(float level) {
  float magnitude = std::fabs(level);
  if (magnitude > 0 && magnitude < 360) return "";
  return "level must be above 0 and below 360 dB";
}

std::string parse_level(std::string_view text, float* level) {
  float value = 0;
  NumberStatus status = parse_number(text, &value);
  if (status == NumberStatus::not_a_number) return quoted(text) + " is not a number";
  if (status == NumberStatus::too_large) return quoted(text) + " is too large";
  if (std::string fault = level_error(value); !fault.empty()) return fault;
  *level = std::fabs(value);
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

namespace {

constexpr std::string_view bom_text = "\xEF\xBB\xBF";

void append(LineSplit& split, std::string_view bytes) {
  if (split.too_long) return;
  if (split.line.size() + bytes.size() > max_set_line) {
    split.too_long = true;
    split.line.clear();
    return;
  }
  split.line.append(bytes);
}

// Matches the BOM byte by byte, as a block may end inside it; what turns out not to be one is
// the line's text.
std::size_t take_bom(LineSplit& split, std::string_view bytes) {
  std::size_t i = 0;
  while (split.bom >= 0 && i < bytes.size()) {
    if (bytes[i] == bom_text[static_cast<std::size_t>(split.bom)]) {
      ++i;
      if (++split.bom == static_cast<int>(bom_text.size())) split.bom = -1;
    } else {
      append(split, bom_text.substr(0, static_cast<std::size_t>(split.bom)));
      split.bom = -1;
    }
  }
  return i;
}

}  // namespace

// A CR is held until the next byte shows whether it is part of CR LF or CR CR LF; a CR that is
// not ends its line alone, and the CRs after it carry over to the next line.
std::size_t split_line(LineSplit& split, std::string_view bytes, bool* ended) {
  *ended = false;
  std::size_t i = split.bom >= 0 ? take_bom(split, bytes) : 0;
  while (i < bytes.size()) {
    char c = bytes[i];
    if (c == '\n') {
      split.crs = 0;
      *ended = true;
      return i + 1;
    }
    if (split.crs == 2 || (split.crs > 0 && c != '\r')) {
      --split.crs;
      *ended = true;
      return i;
    }
    if (c == '\r') {
      ++split.crs;
      ++i;
      continue;
    }
    std::size_t end = bytes.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = bytes.size();
    append(split, bytes.substr(i, end - i));
    i = end;
  }
  return i;
}

bool split_end(LineSplit& split) {
  if (split.bom > 0) append(split, bom_text.substr(0, static_cast<std::size_t>(split.bom)));
  split.bom = -1;
  split.crs = 0;
  return !split.line.empty() || split.too_long;
}

void next_line(LineSplit& split) {
  split.line.clear();
  split.too_long = false;
}

}  // namespace beamcalc

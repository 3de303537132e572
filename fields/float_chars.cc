/*
 * Reads a float or double in two steps: scan finds where the number ends and what kind it is, then
 * read makes infinity or NaN itself and hands a copy of decimal text to the C library. value is
 * written only on success. The own_ functions take this path in every build, float_from_chars only
 * where the preprocessor test picks it.
 */
#include "fields/float_chars.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "fields/number_chars.h"

namespace fields {

namespace {

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the characters at p begin with word, in any case.
bool starts_with(const char* p, const char* last, const char* word) {
  // word must be in lower case, as only the text is folded; text that ends first is no match.
  for (; *word; ++p, ++word)
    if (p == last || lower(*p) != *word) return false;
  return true;
}

// The pattern from_chars takes: "-"? then "inf", "infinity", "nan", "nan(chars)" or a decimal
// number with an optional exponent, which counts only with digits.
struct Scan {
  const char* end = nullptr;  // nullptr: no number at all
  bool negative = false;
  enum { number, infinity, nan } kind = number;
  bool nonzero_digit = false;
};

Scan scan(const char* first, const char* last) {
  Scan s;
  const char* p = first;
  if (p != last && *p == '-') {
    s.negative = true;
    ++p;
  }
  if (starts_with(p, last, "inf")) {
    s.kind = Scan::infinity;
    // "infinit" takes three characters, since only the whole longer word counts.
    s.end = p + (starts_with(p, last, "infinity") ? 8 : 3);
    return s;
  }
  if (starts_with(p, last, "nan")) {
    s.kind = Scan::nan;
    p += 3;
    const char* q = p;
    if (q != last && *q == '(') {
      ++q;
      while (q != last && (is_digit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_'))
        ++q;
      // Without the closing bracket the number ends after the word: "nan(1" takes three
      // characters.
      if (q != last && *q == ')') p = q + 1;
    }
    s.end = p;
    return s;
  }
  bool digits = false;
  for (; p != last && is_digit(*p); ++p) {
    digits = true;
    s.nonzero_digit |= *p != '0';
  }
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && is_digit(*p); ++p) {
      digits = true;
      s.nonzero_digit |= *p != '0';
    }
  }
  if (!digits) return s;
  s.end = p;
  if (p != last && lower(*p) == 'e') {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    // "1e+" ends after the 1, as s.end moves only once a digit follows.
    if (q != last && is_digit(*q)) {
      while (q != last && is_digit(*q)) ++q;
      s.end = q;
    }
  }
  return s;
}

template <typename T>
T convert(const std::string& text);
template <>
float convert(const std::string& text) {
  // strtof rounds once to float; going through strtod would round twice.
  return std::strtof(text.c_str(), nullptr);
}
template <>
double convert(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

template <typename T>
std::from_chars_result read(const char* first, const char* last, T& value) {
  // Scanning first decides what counts: of "0x10" only "0" is converted, where strtod alone would
  // read hexadecimal.
  Scan s = scan(first, last);
  if (!s.end) return {first, std::errc::invalid_argument};
  T x = 0;
  if (s.kind == Scan::infinity) {
    x = std::numeric_limits<T>::infinity();
  } else if (s.kind == Scan::nan) {
    x = std::numeric_limits<T>::quiet_NaN();
  } else {
    // strtod and strtof round correctly in the C locale, the only one WASI has.
    x = convert<T>(std::string(first, s.end));
    // Zero is underflow only if the digits before the exponent were not all zero: "1e-46" is out
    // of range for a float, "0e999999" is plain zero.
    if (std::isinf(x) || (x == 0 && s.nonzero_digit))
      return {s.end, std::errc::result_out_of_range};
  }
  // Converted text already carries its minus, so fabs drops it and the sign is set here for every
  // kind, NaN included.
  value = s.negative ? -std::fabs(x) : x;
  return {s.end, std::errc()};
}

}  // namespace

std::from_chars_result own_float_from_chars(const char* first, const char* last, float& value) {
  return read(first, last, value);
}

std::from_chars_result own_float_from_chars(const char* first, const char* last, double& value) {
  return read(first, last, value);
}

// libc++ has std::from_chars for floating point from version 20 on.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
  return read(first, last, value);
}

std::from_chars_result float_from_chars(const char* first, const char* last, double& value) {
  return read(first, last, value);
}
#else
std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

std::from_chars_result float_from_chars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#endif

}  // namespace fields

// Helpers shared by the fuzz targets: property checks, line counts and UTF-8 as the readers
// see them, and an independent formatter for fixed-point fields.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fields/fixed_field.h"

namespace fuzz {

// A broken property: says which, and aborts so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* property, const std::string& detail = {}) {
  std::fprintf(stderr, "property broken: %s%s%s\n", property, detail.empty() ? "" : ": ",
               detail.c_str());
  std::abort();
}

inline void check(bool holds, const char* property, const std::string& detail = {}) {
  if (!holds) fail(property, detail);
}

// Lines end with LF, CR LF, CR CR LF or a CR alone; a last line need not end.
inline std::size_t line_count(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++lines) {
    std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) return lines + 1;
    i = end + (text.substr(end, 3) == "\r\r\n" ? 3 : text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

// Whether s is valid UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing
// beyond U+10FFFF, no sequence cut short.
inline bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80                ? 1
                    : b >= 0xC2 && b < 0xE0 ? 2
                    : b >= 0xE0 && b < 0xF0 ? 3
                    : b >= 0xF0 && b < 0xF5 ? 4
                                            : 0;
    if (n == 0 || i + n > s.size()) return false;
    std::uint32_t code = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = code << 6 | (c & 0x3F);
    }
    std::uint32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : n == 4 ? 0x10000 : 0;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// A refusal names a line of the input (1 for an empty one) and says what is wrong.
inline void check_refusal(std::string_view text, std::size_t line, const std::string& message) {
  std::size_t last = line_count(text) > 0 ? line_count(text) : 1;
  check(line >= 1 && line <= last, "a refusal names a line of the input",
        std::to_string(line) + " of " + std::to_string(last));
  check(!message.empty(), "a refusal says what is wrong");
}

inline std::string quoted(std::string_view bytes) {
  std::string text = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      text += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      text += hex;
    }
  }
  return text + "\"";
}

// The field that format_fixed must give, built from glibc's printf, which prints the exact
// binary value rounded to nearest with ties to even. For zeros, normal values, NaN and
// infinities; subnormal values are left to format_fixed.
inline std::string expected_field(float x, int w, int d) {
  if (w <= 0) return {};
  std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  bool negative = bits >> 31;
  std::string text;
  if (std::isnan(x) || std::isinf(x)) {
    text = std::isnan(x) ? "NaN" : negative ? "-Infinity" : "Infinity";
    if (static_cast<std::size_t>(w) <= text.size()) return std::string(w, '*');
    return " " + text + std::string(w - 1 - text.size(), ' ');
  }
  char digits[512];
  std::snprintf(digits, sizeof digits, "%.*f", d, std::fabs(static_cast<double>(x)));
  std::string magnitude = digits;
  std::size_t point = magnitude.find('.');
  std::string whole = point == std::string::npos ? magnitude : magnitude.substr(0, point);
  std::string decimals = point == std::string::npos ? "" : magnitude.substr(point + 1);
  bool zero = magnitude.find_first_of("123456789") == std::string::npos;
  if (whole == "0") whole.clear();
  std::string sign = negative && !zero ? "-" : "";
  text = sign + whole + "." + decimals;
  if (text.size() > static_cast<std::size_t>(w)) return std::string(w, '*');
  if (whole.empty() && text.size() < static_cast<std::size_t>(w)) text = sign + "0." + decimals;
  return std::string(w - text.size(), ' ') + text;
}

inline bool is_subnormal(float x) {
  return std::fpclassify(x) == FP_SUBNORMAL;
}

// format_fixed writes exactly w characters (into a block of exactly that size, so that the
// sanitizers catch a byte beyond it) and agrees with expected_field.
inline void check_field(float x, int w, int d) {
  char* out = static_cast<char*>(std::malloc(w > 0 ? static_cast<std::size_t>(w) : 1));
  if (w <= 0) *out = '#';
  fields::format_fixed(x, w, d, out);
  std::string field(out, w > 0 ? static_cast<std::size_t>(w) : 0);
  bool untouched = w > 0 || *out == '#';
  std::free(out);
  check(untouched, "a field of no width writes nothing");
  char detail[96];
  std::snprintf(detail, sizeof detail, "x=%a w=%d d=%d -> ", static_cast<double>(x), w, d);
  if (is_subnormal(x)) {
    bool plain = field.find_first_not_of(" 0123456789.-E+*") == std::string::npos;
    check(plain, "a subnormal field holds digits, point, sign, exponent or asterisks",
          detail + quoted(field));
    return;
  }
  std::string expected = expected_field(x, w, d);
  check(field == expected, "format_fixed agrees with printf",
        detail + quoted(field) + " expected " + quoted(expected));
}

}  // namespace fuzz

#include "fields/fixed_field.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fields {

namespace {

// Below this magnitude, with up to 6 decimals, x times 10^d is a whole double exactly (24 bits
// of the float times at most 14 bits of 5^6), so that rounding it to a whole number, ties to
// even, gives the digits of the exact binary value at a fraction of std::to_chars's cost.
constexpr double short_below = 1e9;
constexpr int short_decimals = 6;
constexpr double powers_of_ten[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};

// The digits of magnitude rounded to d decimals, the zero before the point included; returns
// the end.
char* fixed_digits(double magnitude, int d, char* out, char* limit) {
  if (magnitude >= short_below || d > short_decimals)
    return std::to_chars(out, limit, magnitude, std::chars_format::fixed, d).ptr;
  // The run's rounding is to nearest: nearbyint then takes ties to even.
  auto units = static_cast<std::uint64_t>(std::nearbyint(magnitude * powers_of_ten[d]));
  char digits[24];
  char* digits_end = std::to_chars(digits, digits + sizeof digits, units).ptr;
  int count = static_cast<int>(digits_end - digits);
  int whole = count > d ? count - d : 0;
  char* end = out;
  if (whole == 0) *end++ = '0';
  end = std::copy(digits, digits + whole, end);
  if (d > 0) {
    *end++ = '.';
    end = std::fill_n(end, d - (count - whole), '0');
    end = std::copy(digits + whole, digits_end, end);
  }
  return end;
}

}  // namespace

std::size_t fixed_text(float x, int d, char* out) {
  d = d < 0 ? 0 : d > 80 ? 80 : d;
  std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  bool negative = bits >> 31;
  if (((bits >> 23) & 0xFF) == 0xFF) {
    const char* word = (bits & 0x7FFFFF) ? "NaN" : negative ? "-Infinity" : "Infinity";
    std::size_t n = std::strlen(word);
    std::memcpy(out, word, n);
    return n;
  }
  // The exact binary value rounded to d decimals, exact ties to even.
  char* begin = out + 1;  // room for the sign
  char* end = fixed_digits(std::abs(static_cast<double>(x)), d, begin, out + fixed_text_room);
  if (d == 0) *end++ = '.';  // the point stands even without decimals
  bool zero = std::none_of(begin, end, [](char c) { return c >= '1' && c <= '9'; });
  if (negative && !zero) *--begin = '-';
  std::size_t n = static_cast<std::size_t>(end - begin);
  std::memmove(out, begin, n);
  return n;
}

void format_fixed(float x, int w, int d, char* out) {
  if (w <= 0) return;
  char text[fixed_text_room];
  std::size_t k = fixed_text(x, d, text);
  std::size_t width = static_cast<std::size_t>(w);
  std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  if (((bits >> 23) & 0xFF) == 0xFF) {
    // NaN and Infinity stand after one blank; a field too narrow for both is asterisks.
    if (width <= k) {
      std::memset(out, '*', width);
      return;
    }
    std::memset(out, ' ', width);
    std::memcpy(out + 1, text, k);
    return;
  }
  const char* begin = text;
  if (k > width) {
    // The zero before the point goes first when the field has no room for it.
    bool sign = text[0] == '-';
    if (k - 1 == width && text[sign] == '0' && text[sign + 1] == '.') {
      std::memcpy(out, text, sign);
      std::memcpy(out + sign, text + sign + 1, k - sign - 1);
      return;
    }
    std::memset(out, '*', width);
    return;
  }
  std::size_t pad = width - k;
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, begin, k);
}

std::string format_fixed(float x, int w, int d) {
  std::string s(static_cast<std::size_t>(w > 0 ? w : 0), ' ');
  format_fixed(x, w, d, s.data());
  return s;
}

}  // namespace fields

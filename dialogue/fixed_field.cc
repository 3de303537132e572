#include "dialogue/fixed_field.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace dialogue {

void format_fixed(float x, int w, int d, char* out) {
  if (w <= 0) return;
  d = d < 0 ? 0 : d > 80 ? 80 : d;
  std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  bool negative = bits >> 31;
  bool special = ((bits >> 23) & 0xFF) == 0xFF;
  char digits[128];
  const char* body;
  std::size_t k;
  if (special) {
    // NaN and Infinity stand after one blank; a field too narrow for both is asterisks.
    body = (bits & 0x7FFFFF) ? "NaN" : negative ? "-Infinity" : "Infinity";
    k = std::strlen(body);
    if (static_cast<std::size_t>(w) <= k) {
      std::memset(out, '*', static_cast<std::size_t>(w));
      return;
    }
    std::memset(out, ' ', static_cast<std::size_t>(w));
    std::memcpy(out + 1, body, k);
    return;
  }
  // The exact binary value rounded to d decimals, exact ties to even.
  double magnitude = std::abs(static_cast<double>(x));
  auto [end, ec] =
      std::to_chars(digits + 1, digits + sizeof digits, magnitude, std::chars_format::fixed, d);
  (void)ec;
  if (d == 0) *end++ = '.';  // the point stands even without decimals
  char* begin = digits + 1;
  bool zero = true;
  for (char* p = begin; p < end; ++p)
    if (*p >= '1' && *p <= '9') zero = false;
  if (begin[0] == '0' && begin[1] == '.') ++begin;  // integer part 0: no digit before the point
  if (negative && !zero) *--begin = '-';
  k = static_cast<std::size_t>(end - begin);
  if (k > static_cast<std::size_t>(w)) {
    std::memset(out, '*', static_cast<std::size_t>(w));
    return;
  }
  if (k < static_cast<std::size_t>(w) &&
      (begin[0] == '.' || (begin[0] == '-' && begin[1] == '.'))) {
    // Room for the zero before the point: it goes after the sign.
    if (begin[0] == '-') {
      begin[0] = '0';
      *--begin = '-';
    } else {
      *--begin = '0';
    }
    ++k;
  }
  std::size_t pad = static_cast<std::size_t>(w) - k;
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, begin, k);
}

std::string format_fixed(float x, int w, int d) {
  std::string s(static_cast<std::size_t>(w > 0 ? w : 0), ' ');
  format_fixed(x, w, d, s.data());
  return s;
}

}  // namespace dialogue

#include "fields/number_token.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fields/number_chars.h"

namespace fields {
namespace {

// Significant digits beyond this many are dropped, not rounded.
constexpr int max_used_digits = 27;
// An exponent with more significant digits than this is out of range by its sign alone.
constexpr int max_exponent_digits = 4;
// Further exponent digits could only matter for a token longer than memory allows, and taking
// them in would overflow.
constexpr int max_accumulated_exponent_digits = 17;

// Bounds of the single-precision range, as magnitudes of the double value.
constexpr double too_large = 0x1.ffffffp127;      // largest single plus half a unit
constexpr double normal_bound = 0x1.ffffffp-127;  // 2^-126 less a quarter of a subnormal step
constexpr double tiny = 0x1p-150;                 // half the smallest subnormal
constexpr double subnormal_step = 0x1p-149;
constexpr double subnormal_scale = 0x1p149;

// The double nearest to each power of ten from 10^-46 to 10^38; the compiler rounds the literals
// correctly, which computing them by repeated multiplication would not.
constexpr int min_table_power = -46;
constexpr std::array<double, 85> powers_of_ten = {
    1e-46, 1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35, 1e-34,
    1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21,
    1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,
    1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,
    1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,
    1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,
    1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,
};

bool is_sign(char c) {
  return c == '+' || c == '-';
}

// What the character rules remember while a token is scanned.
struct CheckState {
  bool digit_since_sign = false;  // a digit since the start or since the last sign
  bool point_seen = false;
  bool letter_seen = false;
};

bool accept_character(CheckState& state, char c, bool first) {
  if (is_digit(c)) {
    state.digit_since_sign = true;
    return true;
  }
  if (is_sign(c)) {
    if (!first && !state.digit_since_sign) return false;
    state.digit_since_sign = false;
    return true;
  }
  if (c == '.') {
    if (state.point_seen) return false;
    state.point_seen = true;
    return true;
  }
  if (is_exponent_letter(c)) {
    if (state.letter_seen || !state.digit_since_sign) return false;
    state.letter_seen = true;
    return true;
  }
  return false;
}

// A number token taken apart: the sign, the significant digits and the exponent.
struct Decimal {
  bool negative = false;
  std::array<int, max_used_digits> digits{};
  int used = 0;              // digits kept in `digits`
  std::int64_t counted = 0;  // significant digits, used and dropped
  std::int64_t after_point = 0;
  bool exponent_negative = false;
  int exponent_digits = 0;    // significant digits of the exponent
  std::int64_t exponent = 0;  // its magnitude, exact up to max_accumulated_exponent_digits
};

void take_significant_digit(Decimal& d, int digit) {
  if (digit == 0 && d.counted == 0) return;
  if (d.used < max_used_digits) d.digits[d.used++] = digit;
  ++d.counted;
}

// Scans the digits and the point before the exponent; returns the position after them.
std::size_t scan_significand(std::string_view token, std::size_t pos, Decimal& d) {
  bool in_fraction = false;
  for (; pos < token.size(); ++pos) {
    char c = token[pos];
    if (c == '.' && !in_fraction) {
      in_fraction = true;
    } else if (is_digit(c)) {
      if (in_fraction) ++d.after_point;
      take_significant_digit(d, c - '0');
    } else {
      break;
    }
  }
  return pos;
}

// Scans the exponent from `pos` to the end of the token. Anything but digits after the exponent
// has begun (a point, a second sign, a letter) cannot be converted.
bool scan_exponent(std::string_view token, std::size_t pos, Decimal& d) {
  if (pos == token.size()) return true;
  bool letter = is_exponent_letter(token[pos]);
  if (!letter && !is_sign(token[pos])) return false;
  if (letter) ++pos;
  if (pos < token.size() && is_sign(token[pos])) d.exponent_negative = token[pos++] == '-';
  for (; pos < token.size(); ++pos) {
    char c = token[pos];
    if (!is_digit(c)) return false;
    if (c == '0' && d.exponent_digits == 0) continue;
    if (++d.exponent_digits <= max_accumulated_exponent_digits)
      d.exponent = d.exponent * 10 + (c - '0');
  }
  return true;
}

bool scan_decimal(std::string_view token, Decimal& d) {
  std::size_t pos = 0;
  if (pos < token.size() && is_sign(token[pos])) d.negative = token[pos++] == '-';
  pos = scan_significand(token, pos, d);
  return scan_exponent(token, pos, d);
}

// The used digits as a whole number, built in groups of nine so that every step before the
// value passes 2^53 is exact.
double significand_value(const Decimal& d) {
  double s = 0;
  for (int start = 0; start < d.used; start += 9) {
    int group = 0;
    int end = start + 9 < d.used ? start + 9 : d.used;
    for (int i = start; i < end; ++i) group = group * 10 + d.digits[i];
    s = s * powers_of_ten[end - start - min_table_power] + group;
  }
  return s;
}

// 10^q for q from -72 up. Below the table it is 10^-46 times 10^(q+46); the product may miss the
// nearest double by one unit, which can move a subnormal result by one step.
double power_of_ten(int q) {
  if (q >= min_table_power) return powers_of_ten[q - min_table_power];
  return powers_of_ten[0] * powers_of_ten[q - 2 * min_table_power];
}

// Rounds a positive magnitude to single precision; false when it is too large. Below the normal
// range the result is a multiple of the subnormal step with halfway cases away from zero, not the
// nearest single with ties to even.
bool round_to_single(double v, float* magnitude) {
  if (v >= too_large) return false;
  if (v >= normal_bound) {
    *magnitude = static_cast<float>(v);
  } else if (v > tiny) {
    // Scaling by powers of two is exact; std::round takes halfway cases away from zero.
    *magnitude = static_cast<float>(std::round(v * subnormal_scale) * subnormal_step);
  } else {
    *magnitude = 0.0f;
  }
  return true;
}

float with_sign(bool negative, float magnitude) {
  return negative ? -magnitude : magnitude;
}

}  // namespace

TokenStatus check_number_token(std::string_view token) {
  CheckState state;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (!accept_character(state, token[i], i == 0)) return TokenStatus::malformed;
  }
  return state.digit_since_sign ? TokenStatus::ok : TokenStatus::malformed;
}

TokenStatus convert_number_token(std::string_view token, float* value) {
  Decimal d;
  if (!scan_decimal(token, d)) return TokenStatus::unconvertible;
  if (d.counted == 0) {
    *value = with_sign(d.negative, 0.0f);
    return TokenStatus::ok;
  }
  std::int64_t exponent = d.exponent_negative ? -d.exponent : d.exponent;
  // The value lies between 10^(e-1) and 10^e.
  std::int64_t e = exponent - d.after_point + d.counted;
  bool long_exponent = d.exponent_digits > max_exponent_digits;
  if (e > 39 || (long_exponent && !d.exponent_negative)) return TokenStatus::unconvertible;
  if (e < -45 || long_exponent) {
    *value = with_sign(d.negative, 0.0f);
    return TokenStatus::ok;
  }
  float magnitude;
  double v = significand_value(d) * power_of_ten(static_cast<int>(e) - d.used);
  if (!round_to_single(v, &magnitude)) return TokenStatus::unconvertible;
  *value = with_sign(d.negative, magnitude);
  return TokenStatus::ok;
}

}  // namespace fields

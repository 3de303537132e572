// Number tokens over arbitrary bytes: the check fails only as malformed, the conversion only as
// unconvertible and leaves the target alone then; a converted value is the token's value rounded to
// single precision (within the error of the double-precision evaluation) with the token's sign, and
// a fixed-point field writes it within its width.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fields/number_token.h"
#include "fuzz/fuzz_support.h"

namespace {

using fields::TokenStatus;

const char* status_name(TokenStatus status) {
  return status == TokenStatus::ok          ? "ok"
         : status == TokenStatus::malformed ? "malformed"
                                            : "unconvertible";
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_sign(char c) {
  return c == '+' || c == '-';
}

// What a token that passed the character check stands for, read straight from its text.
struct Meaning {
  bool convertible = true;  // false: something other than digits after the exponent began
  bool negative = false;
  std::string digits;  // significant digits, the leading zeros dropped
  std::int64_t after_point = 0;
  bool exponent_negative = false;
  std::string exponent;  // significant digits of the exponent
};

Meaning read_meaning(std::string_view token) {
  Meaning m;
  std::size_t i = 0;
  if (i < token.size() && is_sign(token[i])) m.negative = token[i++] == '-';
  bool fraction = false;
  for (; i < token.size() && (is_digit(token[i]) || (token[i] == '.' && !fraction)); ++i) {
    if (token[i] == '.') {
      fraction = true;
      continue;
    }
    if (fraction) ++m.after_point;
    if (token[i] != '0' || !m.digits.empty()) m.digits += token[i];
  }
  if (i == token.size()) return m;
  if (!is_sign(token[i])) ++i;  // the exponent letter
  if (i < token.size() && is_sign(token[i])) m.exponent_negative = token[i++] == '-';
  for (; i < token.size(); ++i) {
    if (!is_digit(token[i])) {
      m.convertible = false;
      return m;
    }
    if (token[i] != '0' || !m.exponent.empty()) m.exponent += token[i];
  }
  return m;
}

constexpr double too_large = 0x1.ffffffp127;  // the largest single plus half a unit

// Half a unit in the last place of a single near v, widened by the relative error that the
// evaluation in double precision may add.
double tolerance(double v) {
  double unit = v >= 0x1p-126 ? std::ldexp(1.0, std::ilogb(v) - 23) : 0x1p-149;
  return 0.5 * unit * (1 + 0x1p-20);
}

void check_conversion(std::string_view token) {
  const float untouched = 12345.0f;
  float value = untouched;
  TokenStatus status = fields::convert_number_token(token, &value);
  fuzz::check(status != TokenStatus::malformed, "a conversion fails only as unconvertible",
              status_name(status));
  std::string what = fuzz::quoted(token) + " gave " + status_name(status);
  if (status != TokenStatus::ok)
    fuzz::check(value == untouched, "a failed conversion leaves the target", what);

  Meaning m = read_meaning(token);
  if (!m.convertible) {
    fuzz::check(status == TokenStatus::unconvertible,
                "a point or sign after the exponent is unconvertible", what);
    return;
  }
  std::int64_t n = static_cast<std::int64_t>(m.digits.size());
  bool zero = n == 0 || (m.exponent.size() > 4 && m.exponent_negative);
  bool large = !zero && m.exponent.size() > 4;
  std::int64_t e = 0;  // the value lies between 10^(e-1) and 10^e
  if (!zero && !large) {
    std::int64_t exponent = m.exponent.empty() ? 0 : std::atoll(m.exponent.c_str());
    e = (m.exponent_negative ? -exponent : exponent) - m.after_point + n;
    zero = e < -45;
    large = e > 39;
  }
  if (large) {
    fuzz::check(status == TokenStatus::unconvertible,
                "a value too large for single precision is unconvertible", what);
    return;
  }
  if (zero) {
    fuzz::check(status == TokenStatus::ok && value == 0 && std::signbit(value) == m.negative,
                "a value too small, or without a nonzero digit, is a zero of the token's sign",
                what);
    return;
  }
  // The value cut after its 27th significant digit, to double precision by strtod.
  std::string used = m.digits.substr(0, 27);
  std::string cut = used + "e" + std::to_string(e - static_cast<std::int64_t>(used.size()));
  double reference = std::strtod(cut.c_str(), nullptr);
  what += " for " + cut;
  if (reference >= too_large * (1 + 0x1p-40)) {
    fuzz::check(status == TokenStatus::unconvertible,
                "a value above the single range is unconvertible", what);
    return;
  }
  if (reference < too_large * (1 - 0x1p-40))
    fuzz::check(status == TokenStatus::ok, "a value in range converts", what);
  if (status != TokenStatus::ok) return;
  fuzz::check(std::signbit(value) == m.negative, "the value has the token's sign", what);
  double off = std::fabs(std::fabs(static_cast<double>(value)) - reference);
  fuzz::check(off <= tolerance(reference), "the value is the nearest single", what);
  fuzz::check_field(value, 7, 2);
  fuzz::check_field(value, 8, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view token(reinterpret_cast<const char*>(data), size);
  TokenStatus status = fields::check_number_token(token);
  fuzz::check(status != TokenStatus::unconvertible, "the character check fails only as malformed",
              status_name(status));
  if (status == TokenStatus::ok) check_conversion(token);
  return 0;
}

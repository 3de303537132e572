// The stand-in for std::from_chars against the native library's own: the characters taken, the
// error and the value, on the edges that the readers of beamcalc meet.
#include "fields/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::uint32_t bits(float x) {
  return std::bit_cast<std::uint32_t>(x);
}
std::uint64_t bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

template <typename T>
void expect_same(std::string_view text) {
  T ours = -7, theirs = -7;
  auto a = fields::own_float_from_chars(text.data(), text.data() + text.size(), ours);
  auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "' " << sizeof(T);
  EXPECT_EQ(a.ec, b.ec) << "'" << text << "' " << sizeof(T);
  // NaN payloads may differ, its sign may not.
  if (std::isnan(ours) && std::isnan(theirs))
    EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << "'" << text << "'";
  else
    EXPECT_EQ(bits(ours), bits(theirs)) << "'" << text << "' " << sizeof(T);
}

// The pattern: a sign only as '-', digits around an optional point, an exponent only with
// digits, inf and nan in any case, and no blanks or hexadecimal.
const char* const shapes[] = {
    "0",        "-0",   "1",     "90",    "45.5", ".5",       "5.",      ".",   "-",      "+1",
    " 1",       "1 ",   "",      "0x10",  "1e",   "1e+",      "1e+x",    "1e5", "1E-5",   "1.e1",
    ".e1",      "e5",   "inf",   "-inf",  "INF",  "infinity", "infinit", "nan", "-nan",   "NaN",
    "nan(123)", "nan(", "nan(1", "nan()", "--1",  "-.5",      "12a",     "1,5", "3.6e+02"};

// Rounding and the range: overflow, underflow to zero, subnormals, ties, long digit strings.
const char* const values[] = {
    "1e-40",
    "1e-45",
    "1e-46",
    "7e-46",
    "7.1e-46",
    "1e-38",
    "1.17549e-38",
    "3.5e38",
    "3.4028235e38",
    "3.40282357e38",
    "3.4028234663852886e38",
    "1e39",
    "1e-310",
    "1e-324",
    "2e-324",
    "3e-324",
    "1e308",
    "1.7976931348623157e308",
    "1.8e308",
    "0e999999",
    "00000000000000000000001e-400",
    "1e-99999999999999999999",
    "1e99999999999999999999",
    "0.1",
    "0.3",
    "2.675",
    "16777217",
    "16777219",
    "9007199254740993",
    "1.00000005960464477539062500000000000000000000000000000000000000000001",
    "0.000000000000000000000000000000000000000000000000000000000000000000000001"};

TEST(FloatFromChars, TakesTheSameCharactersAsTheNativeLibrary) {
  for (const char* text : shapes) {
    expect_same<float>(text);
    expect_same<double>(text);
  }
}

TEST(FloatFromChars, RoundsAndRefusesAsTheNativeLibrary) {
  for (const char* text : values) {
    for (std::string sign : {"", "-"}) {
      expect_same<float>(sign + text);
      expect_same<double>(sign + text);
    }
  }
}

TEST(FloatFromChars, StopsAtTheEndItIsGiven) {
  // "1e5" with the end before the exponent's digit: the exponent does not count.
  std::string_view text = "1e5";
  float value = 0;
  auto r = fields::own_float_from_chars(text.data(), text.data() + 2, value);
  EXPECT_EQ(r.ptr, text.data() + 1);
  EXPECT_EQ(value, 1.0f);
}

}  // namespace

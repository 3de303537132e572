#include "fields/number_token.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ios>
#include <string>
#include <vector>

namespace fields {
namespace {

constexpr std::uint32_t bits_of(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// What the target holds before the read; a failed conversion must leave it so.
constexpr float old_value = -7.5f;

using enum TokenStatus;

struct Case {
  std::string token;
  TokenStatus status;
  std::uint32_t bits;  // of the stored value; ignored when status is not ok
};

// A token goes through the character rules first and is converted only when it passes them,
// as the number list does.
TokenStatus read_token(const std::string& token, float* value) {
  TokenStatus status = check_number_token(token);
  return status != ok ? status : convert_number_token(token, value);
}

void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    float value = old_value;
    TokenStatus status = read_token(c.token, &value);
    std::uint32_t expected = c.status == ok ? c.bits : bits_of(old_value);
    EXPECT_EQ(status, c.status) << c.token;
    EXPECT_EQ(bits_of(value), expected)
        << c.token << std::hex << ": got 0x" << bits_of(value) << ", want 0x" << expected;
  }
}

std::string zeros(int count) {
  return std::string(count, '0');
}

TEST(NumberToken, WrittenFormsOfAValue) {
  expect_cases({
      {"1e2", ok, bits_of(100.0f)},   {"1E+2", ok, bits_of(100.0f)},
      {"1d2", ok, bits_of(100.0f)},   {"1q2", ok, bits_of(100.0f)},
      {"1D2", ok, bits_of(100.0f)},   {"1Q2", ok, bits_of(100.0f)},
      {"1+2", ok, bits_of(100.0f)},   {".1e3", ok, bits_of(100.0f)},
      {"100.", ok, bits_of(100.0f)},  {"+100", ok, bits_of(100.0f)},
      {"0100", ok, bits_of(100.0f)},  {"1.e2", ok, bits_of(100.0f)},
      {"1e", ok, bits_of(1.0f)},      {"1.5d", ok, bits_of(1.5f)},
      {"1+5", ok, bits_of(1e5f)},     {"1.5-3", ok, bits_of(1.5e-3f)},
      {"1D-2", ok, bits_of(0.01f)},   {"1.5Q+2", ok, bits_of(150.0f)},
      {"-5.e-1", ok, bits_of(-0.5f)}, {"+.5", ok, bits_of(0.5f)},
      {"-1.5", ok, bits_of(-1.5f)},   {"45", ok, bits_of(45.0f)},
      {"0.1", ok, bits_of(0.1f)},     {"1e38", ok, 0x7e967699},
  });
}

TEST(NumberToken, MalformedCharacters) {
  expect_cases({
      {"e5", malformed, 0},       {"-e5", malformed, 0},   {".e5", malformed, 0},
      {"1-e5", malformed, 0},     {"--1", malformed, 0},   {"+-1", malformed, 0},
      {"+.-1", malformed, 0},     {".-1", malformed, 0},   {"1e+-5", malformed, 0},
      {"1.2.3", malformed, 0},    {"1.5.", malformed, 0},  {"1e5e3", malformed, 0},
      {"1ee5", malformed, 0},     {"1d5q3", malformed, 0}, {"+", malformed, 0},
      {"-", malformed, 0},        {".", malformed, 0},     {"+.", malformed, 0},
      {"5-", malformed, 0},       {"1e+", malformed, 0},   {"1e-", malformed, 0},
      {"1.5e3+", malformed, 0},   {"NaN", malformed, 0},   {"Inf", malformed, 0},
      {"Infinity", malformed, 0}, {"abc", malformed, 0},   {"45#", malformed, 0},
      {"1x", malformed, 0},       {"0x10", malformed, 0},  {"1\r", malformed, 0},
      {"", malformed, 0},
  });
}

// Only a sign that follows the significand or an exponent letter begins the exponent; whatever
// comes after the exponent's digits cannot be converted, even when the significand is zero.
TEST(NumberToken, CharactersAfterTheExponent) {
  expect_cases({
      {"1-2-3", unconvertible, 0},
      {"1e5.5", unconvertible, 0},
      {"1+2.5", unconvertible, 0},
      {"1e5-3", unconvertible, 0},
      {"1e.5", unconvertible, 0},
      {"1+5e3", unconvertible, 0},
      {"0e5.5", unconvertible, 0},
  });
}

// Zeros before the first nonzero exponent digit do not count; five significant digits decide
// by the exponent's sign alone.
TEST(NumberToken, ExponentDigits) {
  expect_cases({
      {"1e00005", ok, bits_of(1e5f)},
      {"1e0000000038", ok, 0x7e967699},
      {"1e-0", ok, bits_of(1.0f)},
      {"1e9999", unconvertible, 0},
      {"1e-9999", ok, bits_of(0.0f)},
      {"1e+10000", unconvertible, 0},
      {"1e10000", unconvertible, 0},
      {"1e-10000", ok, bits_of(0.0f)},
      {"-1e-10000", ok, bits_of(-0.0f)},
      // Both are 1, but written with a five-digit exponent.
      {"." + zeros(9999) + "1e10000", unconvertible, 0},
      {"1" + zeros(10000) + "e-10000", ok, bits_of(0.0f)},
      {"1e-123456789012345678901234567890", ok, bits_of(0.0f)},
  });
}

TEST(NumberToken, ZeroKeepsTheTokensSign) {
  expect_cases({
      {"0", ok, bits_of(0.0f)},
      {"-0", ok, bits_of(-0.0f)},
      {"+0.000", ok, bits_of(0.0f)},
      {"-.0", ok, bits_of(-0.0f)},
      {"00e5", ok, bits_of(0.0f)},
      {"0e99999", ok, bits_of(0.0f)},
      {"-0.0e99999", ok, bits_of(-0.0f)},
      {"-" + zeros(60) + "e+99", ok, bits_of(-0.0f)},
      {"1e-50", ok, bits_of(0.0f)},
      {"-1e-50", ok, bits_of(-0.0f)},
  });
}

TEST(NumberToken, SignificantDigits) {
  expect_cases({
      // Leading zeros, before and after the point, do not count; the place of the point does.
      {"." + zeros(50) + "1", ok, bits_of(0.0f)},
      {"." + zeros(50) + "1e50", ok, bits_of(0.1f)},
      {zeros(40) + "45", ok, bits_of(45.0f)},
      // Dropped digits still count for the place of the point: 10^50 is out of range whatever
      // the exponent, until the exponent brings it back.
      {"1" + zeros(50) + "e-11", unconvertible, 0},
      {"1" + zeros(50) + "e-12", ok, 0x7e967699},
      // 30 digits convert as their first 27: 1.23456789012345678901234567e29.
      {"123456789012345678901234567890", ok, 0x6fc77488},
  });
}

// Exactly 27 digits take part. Each of the two values below lies just below the halfway point
// between two singles, and its digits build a double that is that halfway point exactly: a tie,
// which goes to the even single. Built from one digit less (the first) or one more (the second),
// the double lands above the halfway point and gives the odd single. A last digit 9 puts the
// written value above the halfway point, where correct rounding gives the odd single; here the
// 27th digit is still rounded with the double, the 28th not at all.
TEST(NumberToken, TwentySevenDigitsAreUsed) {
  expect_cases({
      {"1.50764663703739643096923828e-2", ok, 0x3c770348},
      {"1.50764663703739643096923829e-2", ok, 0x3c770348},
      {"1.79695456879806525295412725e-28", ok, 0x1163ca82},
      {"1.796954568798065252954127251e-28", ok, 0x1163ca82},
      {"1.796954568798065252954127259e-28", ok, 0x1163ca82},
  });
}

// The digits after the 27th are dropped, not rounded. 3.402823567797336649999999999e38 lies above
// the too-large bound; rounded to 27 digits it would be 3.40282356779733665e38, which is too large,
// but its first 27 digits build a double below the bound, which gives the largest single.
// 1 + 2^-24 = 1.000000059604644775390625 is halfway between 1 and the next single; the tail 999
// puts the written value above it, but the first 27 digits are exactly halfway and the tie goes to
// the even 1.0.
TEST(NumberToken, DroppedDigitsAreNotRounded) {
  expect_cases({
      {"3.402823567797336649999999999e38", ok, 0x7f7fffff},
      {"3.40282356779733665e38", unconvertible, 0},
      {"1.00000005960464477539062500999", ok, bits_of(1.0f)},
      {"1.000000059604644775390625", ok, bits_of(1.0f)},
  });
}

// The decimal is rounded to double first and the double to single. 922337258661059e4 is
// 2^63 + 2^39 + 304: above the halfway point between the singles 2^63 and 2^63 + 2^40, so the
// nearest single is 0x5f000001. The significand is exact in double and 10^4 too, so the product
// is rounded once, to 2^63 + 2^39 (304 is less than half of the double spacing 2048 there); that
// is a tie in single, which goes to the even 2^63. The same happens to 1 + 2^-24 + 10^-26.
TEST(NumberToken, DoubleRoundingThroughTheDecimalDouble) {
  expect_cases({
      {"922337258661059e4", ok, bits_of(0x1p63f)},
      {"922337258661060e4", ok, 0x5f000001},
      {"1.00000005960464477539062501", ok, bits_of(1.0f)},
      {"1.000000059604645", ok, 0x3f800001},
  });
}

// The largest single is 3.40282346638528859811704183484516925440e38; half a unit above it,
// 340282356779733661637539395458142568448, values are too large.
TEST(NumberToken, TopOfTheRange) {
  expect_cases({
      {"3.4028235e38", ok, 0x7f7fffff},
      {"-3.4028235e38", ok, 0xff7fffff},
      {"3.40282346638528859811704183484516925440e38", ok, 0x7f7fffff},
      {"3.402823567797336e38", ok, 0x7f7fffff},
      {"3.4028235677973366e38", unconvertible, 0},  // the bound itself, as a double
      {"-3.4028235677973366e38", unconvertible, 0},
      {"3.4028236e38", unconvertible, 0},
      {"3.5e38", unconvertible, 0},
      {"9.9e38", unconvertible, 0},
      {"1e39", unconvertible, 0},
      {"0.1e40", unconvertible, 0},
      // The bound written out in full: its 27 leading digits lie below it, and the dropped ones
      // do not round it up.
      {"340282356779733661637539395458142568448", ok, 0x7f7fffff},
  });
}

// 2^-126 = 1.1754943508222875e-38 is the smallest normal single; below it the results are
// multiples of 2^-149 (about 1.4012985e-45); 2^-150 and less is zero.
TEST(NumberToken, BottomOfTheRange) {
  expect_cases({
      {"1.1754943508222875e-38", ok, 0x00800000},
      {"1.1754943e-38", ok, 0x00800000},  // above the halfway point below 2^-126
      {"1.1754942e-38", ok, 0x007fffff},
      {"-1.1754942e-38", ok, 0x807fffff},
      {"1e-40", ok, 0x000116c2},
      {"3e-45", ok, 0x00000002},
      {"-3e-45", ok, 0x80000002},
      {"1e-45", ok, 0x00000001},
      {"123456789e-53", ok, 0x00000001},
      {"7.00649232162409e-46", ok, 0x00000001},  // just above 2^-150
      {"7.00649232162408e-46", ok, bits_of(0.0f)},
      {"-7.00649232162408e-46", ok, bits_of(-0.0f)},
      {"7e-46", ok, bits_of(0.0f)},
      {"1e-46", ok, bits_of(0.0f)},
  });
}

// Below the normal range halfway cases go away from zero, not to even. The decimal below is the
// 24-digit cut of 34.5 times 2^-149, a little under it (correct rounding gives 34), and its double
// is 34.5 times 2^-149 exactly, so the result is 35 steps.
TEST(NumberToken, SubnormalHalfwayGoesAwayFromZero) {
  expect_cases({
      {"4.83447970192061889468686e-44", ok, 0x00000023},
      {"-4.83447970192061889468686e-44", ok, 0x80000023},
  });
}

// 7.0064923216240854e-46 lies above 2^-150, where correct rounding gives the smallest subnormal,
// but its double, with 10^-62 taken as 10^-46 times 10^-16, is 2^-150 exactly: zero.
TEST(NumberToken, TwoToTheMinus150IsZero) {
  expect_cases({
      {"7.0064923216240854e-46", ok, bits_of(0.0f)},
  });
}

}  // namespace
}  // namespace fields

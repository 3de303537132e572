#include "fields/fixed_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace fields {
namespace {

struct FieldCase {
  float value;
  const char* width7;
  const char* width8;
};

float nan_with_bits(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}

constexpr float inf = std::numeric_limits<float>::infinity();

TEST(FormatFixed, EdgeCaseTable) {
  const FieldCase cases[] = {
      {0.5f, "   0.50", "    0.50"},
      {-0.5f, "  -0.50", "   -0.50"},
      {0.0f, "   0.00", "    0.00"},
      {-0.0f, "   0.00", "    0.00"},
      {-0.004f, "   0.00", "    0.00"},
      {0.005f, "   0.00", "    0.00"},  // the single lies just below 0.005
      {0.006f, "   0.01", "    0.01"},
      {0.125f, "   0.12", "    0.12"},  // exact ties go to the even digit
      {0.625f, "   0.62", "    0.62"},
      {0.375f, "   0.38", "    0.38"},
      {0.875f, "   0.88", "    0.88"},
      {100.125f, " 100.12", "  100.12"},
      {2.675f, "   2.67", "    2.67"},  // the single lies below 2.675
      {12.345f, "  12.35", "   12.35"},
      {-12.345f, " -12.35", "  -12.35"},
      {0.995f, "   1.00", "    1.00"},
      {9999.99f, "9999.99", " 9999.99"},
      {9999.995f, "*******", "10000.00"},
      {-999.99f, "-999.99", " -999.99"},
      {-1000.0f, "*******", "-1000.00"},
      {1e10f, "*******", "********"},
      {std::numeric_limits<float>::quiet_NaN(), " NaN   ", " NaN    "},
      {-inf, "*******", "********"},
      // "Infinity" is exactly as wide as the field: decided as asterisks.
      {inf, "*******", "********"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(format_fixed(c.value, 7, 2), c.width7) << c.value;
    EXPECT_EQ(format_fixed(c.value, 8, 2), c.width8) << c.value;
  }
}

TEST(FormatFixed, EveryNaNIsNaN) {
  for (std::uint32_t bits : {0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0xFF800001u, 0x7FFFFFFFu}) {
    EXPECT_EQ(format_fixed(nan_with_bits(bits), 7, 2), " NaN   ") << std::hex << bits;
    EXPECT_EQ(format_fixed(nan_with_bits(bits), 8, 2), " NaN    ") << std::hex << bits;
  }
}

TEST(FormatFixed, InfinitiesInWiderFields) {
  EXPECT_EQ(format_fixed(inf, 9, 2), " Infinity");
  EXPECT_EQ(format_fixed(inf, 12, 2), " Infinity   ");
  EXPECT_EQ(format_fixed(-inf, 9, 2), "*********");
  EXPECT_EQ(format_fixed(-inf, 10, 2), " -Infinity");
  EXPECT_EQ(format_fixed(std::numeric_limits<float>::quiet_NaN(), 4, 2), " NaN");
  EXPECT_EQ(format_fixed(std::numeric_limits<float>::quiet_NaN(), 2, 2), "**");
}

// Subnormals show like any other value that rounds to zero: no sign, "0.00".
TEST(FormatFixed, SubnormalsRoundToZero) {
  const float smallest = std::numeric_limits<float>::denorm_min();
  const float largest = nan_with_bits(0x007FFFFF);  // largest subnormal
  for (float x : {smallest, -smallest, largest, -largest}) {
    EXPECT_EQ(format_fixed(x, 7, 2), "   0.00") << x;
    EXPECT_EQ(format_fixed(x, 8, 2), "    0.00") << x;
  }
}

// Where the text just fits, the 0 before the point is left out; a blank's room brings it in.
TEST(FormatFixed, ZeroBeforeThePointOnlyWhenThereIsRoom) {
  EXPECT_EQ(format_fixed(0.5f, 3, 2), ".50");
  EXPECT_EQ(format_fixed(0.5f, 4, 2), "0.50");
  EXPECT_EQ(format_fixed(0.5f, 5, 2), " 0.50");
  EXPECT_EQ(format_fixed(-0.5f, 3, 2), "***");
  EXPECT_EQ(format_fixed(-0.5f, 4, 2), "-.50");
  EXPECT_EQ(format_fixed(-0.5f, 5, 2), "-0.50");
  EXPECT_EQ(format_fixed(0.0f, 3, 2), ".00");
  EXPECT_EQ(format_fixed(-0.0f, 3, 2), ".00");
  EXPECT_EQ(format_fixed(0.0f, 2, 2), "**");
  EXPECT_EQ(format_fixed(5.0f, 4, 2), "5.00");
  EXPECT_EQ(format_fixed(5.0f, 3, 2), "***");
  EXPECT_EQ(format_fixed(-5.0f, 4, 2), "****");
  EXPECT_EQ(format_fixed(-5.0f, 5, 2), "-5.00");
  EXPECT_EQ(format_fixed(99.995f, 6, 2), "100.00");  // the single lies above 99.995
  EXPECT_EQ(format_fixed(99.995f, 5, 2), "*****");
}

// d = 0: the point still stands, with nothing after it; ties to the even integer.
TEST(FormatFixed, NoDecimals) {
  EXPECT_EQ(format_fixed(5.0f, 4, 0), "  5.");
  EXPECT_EQ(format_fixed(-5.0f, 4, 0), " -5.");
  EXPECT_EQ(format_fixed(0.4f, 3, 0), " 0.");
  EXPECT_EQ(format_fixed(0.4f, 1, 0), ".");
  EXPECT_EQ(format_fixed(-0.4f, 3, 0), " 0.");
  EXPECT_EQ(format_fixed(0.5f, 3, 0), " 0.");
  EXPECT_EQ(format_fixed(1.5f, 3, 0), " 2.");
  EXPECT_EQ(format_fixed(2.5f, 3, 0), " 2.");
  EXPECT_EQ(format_fixed(-2.5f, 3, 0), "-2.");
  EXPECT_EQ(format_fixed(0.6f, 2, 0), "1.");
  EXPECT_EQ(format_fixed(9.5f, 3, 0), "10.");
  EXPECT_EQ(format_fixed(9.5f, 2, 0), "**");
  EXPECT_EQ(format_fixed(1e10f, 12, 0), "10000000000.");
  EXPECT_EQ(format_fixed(std::numeric_limits<float>::quiet_NaN(), 5, 0), " NaN ");
}

// The digits are those of the exact binary value, not of the shortest decimal.
TEST(FormatFixed, ExactBinaryValue) {
  EXPECT_EQ(format_fixed(0.1f, 12, 10), "0.1000000015");
  EXPECT_EQ(format_fixed(0.1f, 11, 10), ".1000000015");
  EXPECT_EQ(format_fixed(-0.1f, 13, 10), "-0.1000000015");
  EXPECT_EQ(format_fixed(16777217.0f, 11, 2), "16777216.00");
  EXPECT_EQ(format_fixed(1.005f, 7, 2), "   1.00");  // 1.00499999523...
  EXPECT_EQ(format_fixed(1.0f / 3.0f, 10, 7), " 0.3333333");
  EXPECT_EQ(format_fixed(0.0625f, 7, 3), "  0.062");  // tie at the third decimal
  EXPECT_EQ(format_fixed(0.1875f, 7, 3), "  0.188");
  EXPECT_EQ(format_fixed(1.0f, 1, 0), "*");
  EXPECT_EQ(format_fixed(1.0f, 2, 0), "1.");
}

// The widest texts: the largest single with the most decimals the header allows.
TEST(FormatFixed, WidestTexts) {
  const float max = std::numeric_limits<float>::max();
  const std::string digits = "340282346638528859811704183484516925440." + std::string(80, '0');
  EXPECT_EQ(format_fixed(max, 121, 80), " " + digits);
  EXPECT_EQ(format_fixed(-max, 121, 80), "-" + digits);
  EXPECT_EQ(format_fixed(-max, 120, 80), std::string(120, '*'));
  EXPECT_EQ(format_fixed(max, 41, 0), " 340282346638528859811704183484516925440.");
  // 2^-126 with 80 decimals: "0." and 80 digits are 82 characters; with the sign, 83.
  EXPECT_EQ(format_fixed(-std::numeric_limits<float>::min(), 84, 80),
            " -0.00000000000000000000000000000000000001175494350822287507968736537222245677818666");
  EXPECT_EQ(format_fixed(-std::numeric_limits<float>::min(), 82, 80),
            "-.00000000000000000000000000000000000001175494350822287507968736537222245677818666");
}

TEST(FormatFixed, NoWidthNoText) {
  EXPECT_EQ(format_fixed(1.0f, 0, 2), "");
  EXPECT_EQ(format_fixed(1.0f, -3, 2), "");
}

// The array form writes exactly w characters and nothing after them.
TEST(FormatFixed, ArrayFormWritesExactlyTheWidth) {
  char out[12];
  std::memset(out, '#', sizeof out);
  format_fixed(-12.345f, 7, 2, out);
  EXPECT_EQ(std::string(out, sizeof out), " -12.35#####");
  std::memset(out, '#', sizeof out);
  format_fixed(inf, 7, 2, out);
  EXPECT_EQ(std::string(out, sizeof out), "*******#####");
  std::memset(out, '#', sizeof out);
  format_fixed(std::numeric_limits<float>::quiet_NaN(), 7, 2, out);
  EXPECT_EQ(std::string(out, sizeof out), " NaN   #####");
}

}  // namespace
}  // namespace fields

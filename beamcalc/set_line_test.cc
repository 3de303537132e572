#include "beamcalc/set_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dialogue/number_token.h"

namespace beamcalc {
namespace {

TEST(ParseNumber, AcceptsOnlyPlainDecimalNumbers) {
  struct Case {
    const char* token;
    NumberStatus status;
    float value;
  };
  const Case cases[] = {
      {"90", NumberStatus::ok, 90},
      {"-3", NumberStatus::ok, -3},
      {"+3.5", NumberStatus::ok, 3.5f},
      {".5", NumberStatus::ok, 0.5f},
      {"5.", NumberStatus::ok, 5},
      {"1e2", NumberStatus::ok, 100},
      {"1E-1", NumberStatus::ok, 0.1f},
      {"2.5e+1", NumberStatus::ok, 25},
      {"", NumberStatus::not_a_number, 0},
      {"+", NumberStatus::not_a_number, 0},
      {".", NumberStatus::not_a_number, 0},
      {"1e", NumberStatus::not_a_number, 0},
      {"1d2", NumberStatus::not_a_number, 0},
      {"2*45", NumberStatus::not_a_number, 0},
      {"T", NumberStatus::not_a_number, 0},
      {"inf", NumberStatus::not_a_number, 0},
      {"nan", NumberStatus::not_a_number, 0},
      {"1-2", NumberStatus::not_a_number, 0},
      {"0x10", NumberStatus::not_a_number, 0},
      {"1e40", NumberStatus::too_large, 0},
      {"--3", NumberStatus::not_a_number, 0},
      {"3 ", NumberStatus::not_a_number, 0},
  };
  for (const Case& c : cases) {
    float x = -1;
    EXPECT_EQ(parse_number(c.token, &x), c.status) << c.token;
    if (c.status == NumberStatus::ok) {
      EXPECT_EQ(x, c.value) << c.token;
    }
  }
}

// The calculators' own conversion, not the C library's: the same typed value gives the same
// float (their digits rest on it).
TEST(ParseNumber, RoundsAsTheCalculatorsStore) {
  for (const char* token : {"0.1", "90.000001", "123456789012345678901234567890", "1e-45"}) {
    float ours = 0, theirs = 0;
    ASSERT_EQ(parse_number(token, &ours), NumberStatus::ok) << token;
    ASSERT_EQ(dialogue::convert_number_token(token, &theirs), 0);
    EXPECT_EQ(ours, theirs) << token;
  }
}

TEST(ParseSetLine, LinesOfThreeValues) {
  struct Case {
    const char* line;
    bool may_be_header;
    LineKind kind;
    const char* error;  // for LineKind::error
  };
  const Case cases[] = {
      {"90 90 3", false, LineKind::set, ""},
      {"90,90,3", false, LineKind::set, ""},
      {"  90 ,\t90 , -3\r", false, LineKind::set, ""},
      {"", false, LineKind::skipped, ""},
      {" \t ", false, LineKind::skipped, ""},
      {"# E H level", false, LineKind::skipped, ""},
      {"  # indented comment", false, LineKind::skipped, ""},
      {"e_plane,h_plane,level", true, LineKind::skipped, ""},
      {"e_plane,h_plane,level", false, LineKind::error, "'e_plane' is not a number"},
      {"e_plane,90,3", true, LineKind::error, "'e_plane' is not a number"},
      {"90 90", false, LineKind::error, "expected 3 values, found 2"},
      {"90 90 3 4", false, LineKind::error, "expected 3 values, found 4"},
      {"90,,3", false, LineKind::error, "empty field 2"},
      {"90,90,3,", false, LineKind::error, "empty field 4"},
      {"90 abc 3", false, LineKind::error, "'abc' is not a number"},
      {"90 90 1e40", false, LineKind::error, "'1e40' is too large"},
      {"400 90 3", false, LineKind::error, "E-plane beamwidth 400 is outside (0, 360] degrees"},
      {"90 0 3", false, LineKind::error, "H-plane beamwidth 0 is outside (0, 360] degrees"},
      {"90 -90 3", false, LineKind::error, "H-plane beamwidth -90 is outside (0, 360] degrees"},
      {"90 90 0", false, LineKind::error, "level must not be zero"},
      {"90 90 -0", false, LineKind::error, "level must not be zero"},
      {"360 360 3", false, LineKind::set, ""},
      {"90 90 1e-50", false, LineKind::error, "level must not be zero"},
  };
  for (const Case& c : cases) {
    LineResult r = parse_set_line(c.line, c.may_be_header);
    EXPECT_EQ(r.kind, c.kind) << c.line;
    EXPECT_EQ(r.error, c.error) << c.line;
  }
  LineResult r = parse_set_line("120, 150, -10", false);
  EXPECT_EQ(r.set.e_plane, 120);
  EXPECT_EQ(r.set.h_plane, 150);
  EXPECT_EQ(r.set.level, -10);
}

TEST(NumberText, ShortestThatReadsBack) {
  EXPECT_EQ(number_text(90), "90");
  EXPECT_EQ(number_text(0.1f), "0.1");
  EXPECT_EQ(number_text(-3), "-3");
  EXPECT_EQ(number_text(std::numeric_limits<float>::denorm_min()), "1e-45");
}

}  // namespace
}  // namespace beamcalc

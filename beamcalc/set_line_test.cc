#include "beamcalc/set_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "fields/number_token.h"

namespace beamcalc {
namespace {

// The bytes with CR, LF and the other controls and non-ASCII bytes shown, for a failure message.
std::string visible(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : c < 0x20 || c >= 0x7f ? hex : std::string(1, c);
  }
  return out;
}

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
    ASSERT_EQ(fields::convert_number_token(token, &theirs), fields::TokenStatus::ok);
    EXPECT_EQ(ours, theirs) << token;
  }
}

constexpr const char* level_outside = "level must be above 0 and below 360 dB";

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
      {"90 90 0", false, LineKind::error, level_outside},
      {"90 90 -0", false, LineKind::error, level_outside},
      {"360 360 3", false, LineKind::set, ""},
      {"90 90 1e-50", false, LineKind::error, level_outside},
      {"90 90 359.9", false, LineKind::set, ""},
      {"90 90 -359.9", false, LineKind::set, ""},
      {"90 90 360", false, LineKind::error, level_outside},
      {"90 90 -360", false, LineKind::error, level_outside},
      {"360 360 1e9", false, LineKind::error, level_outside},
      // The float just below 360 is in; 359.99999 rounds to 360.
      {"90 90 359.99997", false, LineKind::set, ""},
      {"90 90 359.99999", false, LineKind::error, level_outside},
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

struct SplitCase {
  const char* line;
  LineKind kind;
  const char* error;  // for LineKind::error
  models::Set set;    // for LineKind::set
};

// Semicolons split at themselves alone, and tabs do where blanks and commas would give more than
// three fields; both then take a comma in a field as its decimal point. Every line that gives a
// set with blanks and commas alone still gives the same set.
TEST(ParseSetLine, SemicolonsTabsAndDecimalCommas) {
  const SplitCase cases[] = {
      {"90;90;3", LineKind::set, "", {90, 90, 3}},
      {" 90 ; 90\t;\t-3 ", LineKind::set, "", {90, 90, -3}},
      {"17,5;90;3", LineKind::set, "", {17.5f, 90, 3}},
      {"1,5e2;,5;3,", LineKind::set, "", {150, 0.5f, 3}},
      {"90;90;3;", LineKind::error, "empty field 4", {}},
      {"90;;3", LineKind::error, "empty field 2", {}},
      {"90 90;3", LineKind::error, "'90 90' is not a number", {}},
      {"90,90;3", LineKind::error, "expected 3 values, found 2", {}},
      {"1,2,3;90;3", LineKind::error, "'1,2,3' is not a number", {}},
      {"90;90", LineKind::error, "expected 3 values, found 2", {}},
      {"17,5\t90\t3", LineKind::set, "", {17.5f, 90, 3}},
      {"17,5 \t 90,25\t3,0", LineKind::set, "", {17.5f, 90.25f, 3}},
      {"17,5\t90\t3\t4", LineKind::error, "expected 3 values, found 4", {}},
      {"17,5\t9 0\t3", LineKind::error, "'9 0' is not a number", {}},
      // Lines that read with blanks and commas read the same.
      {"17,5\t90", LineKind::set, "", {17, 5, 90}},
      {"90\t,90\t3", LineKind::set, "", {90, 90, 3}},
      {"90,\t90,\t3", LineKind::set, "", {90, 90, 3}},
      {"90,90,3", LineKind::set, "", {90, 90, 3}},
      // No comma, no decimal comma: the fault stays the one blanks and tabs give.
      {"90 90\t3 4", LineKind::error, "expected 3 values, found 4", {}},
      // Other separators are no separators.
      {"90|90|3", LineKind::error, "'90|90|3' is not a number", {}},
      {"90\xC2\xA0"
       "90\xC2\xA0"
       "3",
       LineKind::error,
       "'90\xC2\xA0"
       "90\xC2\xA0"
       "3' is not a number",
       {}},
  };
  for (const SplitCase& c : cases) {
    LineResult r = parse_set_line(c.line, false);
    EXPECT_EQ(r.kind, c.kind) << c.line;
    EXPECT_EQ(r.error, c.error) << c.line;
    if (c.kind == LineKind::set) {
      EXPECT_EQ(r.set.e_plane, c.set.e_plane) << c.line;
      EXPECT_EQ(r.set.h_plane, c.set.h_plane) << c.line;
      EXPECT_EQ(r.set.level, c.set.level) << c.line;
    }
  }
}

// A header is a line where no field is a number and an ASCII letter stands; anything else that
// is no set is an error even where a header may stand.
TEST(ParseSetLine, WhatIsAHeader) {
  struct Case {
    const char* line;
    const char* error;  // "" for a header
  };
  const Case cases[] = {
      {"e_plane,h_plane,level", ""},
      {"e_plane;h_plane;level", ""},
      {"E (deg)\tH (deg)\tlevel (dB)", ""},
      {"x y z", ""},
      {"\xCE\xB8"
       "E \xCE\xB8"
       "H L",
       ""},
      {"90;90;3", nullptr},
      {"90|90|3", "'90|90|3' is not a number"},
      {"90\xC2\xA0"
       "90\xC2\xA0"
       "3",
       "'90\xC2\xA0"
       "90\xC2\xA0"
       "3' is not a number"},
      {"--- --- ---", "'---' is not a number"},
      {"\xCE\xB8 \xCE\xB8 \xCE\xB8", "'\xCE\xB8' is not a number"},
      {"level 3 dB", "'level' is not a number"},
      {"e_plane 1e40 level", "'e_plane' is not a number"},
      {"e;1,5;h", "'e' is not a number"},
  };
  for (const Case& c : cases) {
    LineResult r = parse_set_line(c.line, true);
    if (!c.error) {
      EXPECT_EQ(r.kind, LineKind::set) << c.line;
      continue;
    }
    EXPECT_EQ(r.kind, *c.error ? LineKind::error : LineKind::skipped) << c.line;
    EXPECT_EQ(r.error, c.error) << c.line;
  }
}

// A NUL byte is part of its field, and the message carries the whole field.
TEST(ParseSetLine, ANulIsPartOfItsField) {
  using namespace std::string_literals;
  LineResult r = parse_set_line("90 90 3\0"s, false);
  EXPECT_EQ(r.kind, LineKind::error);
  EXPECT_EQ(r.error, "'3\0' is not a number"s);
  r = parse_set_line("90 9\0 0 3"s, false);
  EXPECT_EQ(r.error, "'9\0' is not a number"s);
}

// An option's level: the set line's number, its magnitude, the one range.
TEST(ParseLevel, AsASetLineTakesIt) {
  struct Case {
    const char* text;
    const char* error;
    float level;
  };
  const Case cases[] = {
      {"3", "", 3},
      {"-3", "", 3},
      {"+0.5", "", 0.5f},
      {"359.9", "", 359.9f},
      {"-359.9", "", 359.9f},
      {"360", level_outside, 0},
      {"-360", level_outside, 0},
      {"1e9", level_outside, 0},
      {"0", level_outside, 0},
      {"-0", level_outside, 0},
      {"1e-50", level_outside, 0},
      {"1e40", "'1e40' is too large", 0},
      {"abc", "'abc' is not a number", 0},
      {"3dB", "'3dB' is not a number", 0},
      {"inf", "'inf' is not a number", 0},
      {"", "'' is not a number", 0},
  };
  for (const Case& c : cases) {
    float level = -1;
    EXPECT_EQ(parse_level(c.text, &level), c.error) << c.text;
    if (!*c.error) {
      EXPECT_EQ(level, c.level) << c.text;
    }
  }
}

// The lines of an input split as the reader sees them: each line's text, "<long>" for one over
// the limit.
std::vector<std::string> split_lines(const std::vector<std::string_view>& blocks) {
  LineSplit split;
  std::vector<std::string> lines;
  auto take = [&] {
    lines.push_back(split.too_long ? "<long>" : split.line);
    next_line(split);
  };
  for (std::string_view block : blocks) {
    while (!block.empty()) {
      bool ended = false;
      block.remove_prefix(split_line(split, block, &ended));
      if (ended) take();
    }
  }
  if (split_end(split)) take();
  return lines;
}

// Line ends: LF, CR LF, CR CR LF, a CR alone; a BOM only at the very start. However the input
// is cut into blocks (a read may end anywhere, even inside a CR LF or the BOM), the lines are
// the same.
TEST(LineSplit, LineEndsAndTheBomInBlocksOfAnySize) {
  using namespace std::string_literals;
  const std::string long_line(max_set_line + 1, '9');
  struct Case {
    std::string input;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\r\r\nb", {"a", "", "b"}},
      {"a\r\r\r\r\nb", {"a", "", "", "b"}},
      {"a\n\r\nb\n\nc", {"a", "", "b", "", "c"}},
      {"a\r\r", {"a"}},
      {"\xEF\xBB\xBF"
       "90 90 3\n",
       {"90 90 3"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "a",
       {"\xEF\xBB\xBF"
        "a"}},
      {"a\n\xEF\xBB\xBF"
       "b",
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
      {"\xEF\xBB"
       "a",
       {"\xEF\xBB"
        "a"}},
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"\xEF\n", {"\xEF"}},
      {"\xEF\xBB\xBF\r\n", {""}},
      {"a\0b\r\0\n"s, {"a\0b"s, "\0"s}},
      {long_line + "\r\r\nb", {"<long>", "b"}},
      {long_line.substr(1) + "\r\nb", {long_line.substr(1), "b"}},
      {"\xEF\xBB\xBF" + long_line.substr(1) + "\n", {long_line.substr(1)}},
  };
  for (const Case& c : cases) {
    std::string_view input = c.input;
    EXPECT_EQ(split_lines({input}), c.lines) << visible(c.input);
    for (std::size_t at = 0; at <= input.size(); ++at)
      EXPECT_EQ(split_lines({input.substr(0, at), input.substr(at)}), c.lines)
          << visible(c.input) << " cut at " << at;
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < input.size(); ++i) bytes.push_back(input.substr(i, 1));
    EXPECT_EQ(split_lines(bytes), c.lines) << visible(c.input) << " byte by byte";
  }
}

TEST(NumberText, ShortestThatReadsBack) {
  EXPECT_EQ(number_text(90), "90");
  EXPECT_EQ(number_text(0.1f), "0.1");
  EXPECT_EQ(number_text(-3), "-3");
  EXPECT_EQ(number_text(std::numeric_limits<float>::denorm_min()), "1e-45");
}

}  // namespace
}  // namespace beamcalc

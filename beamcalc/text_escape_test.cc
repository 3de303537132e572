#include "beamcalc/text_escape.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace beamcalc {
namespace {

using namespace std::literals;

// The code points of text by the C library's own UTF-8 decoder, or nothing when text is not
// valid UTF-8: the truth that the scan is held to.
std::optional<std::u32string> decoded(const std::string& text) {
  static iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::vector<char> out(4 * text.size() + 4);
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size(), out_left = out.size();
  char* at = out.data();
  std::size_t r = iconv(cd, &in, &in_left, &at, &out_left);
  if (r == static_cast<std::size_t>(-1) || in_left != 0) return std::nullopt;
  std::u32string points;
  for (char* p = out.data(); p < at; p += 4) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    points += static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
  }
  return points;
}

// The code points as the scan reads them, or nothing at its first bad byte.
std::optional<std::u32string> scanned(const std::string& text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    CodePoint p = next_code_point(std::string_view(text).substr(i));
    if (p.length == 0) return std::nullopt;
    points += p.value;
    i += p.length;
  }
  return points;
}

::testing::AssertionResult same_as_decoder(const std::string& text) {
  if (decoded(text) == scanned(text)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the scan reads " << visible_text(text) << " otherwise";
}

std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST(NextCodePoint, AgreesWithTheDecoderOnEveryTwoByteText) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) ASSERT_TRUE(same_as_decoder(bytes({a, b})));
}

TEST(NextCodePoint, AgreesWithTheDecoderOnEveryThreeByteTextOfAThreeByteLead) {
  for (int a = 0xE0; a < 0xF0; ++a)
    for (int b = 0; b < 256; ++b)
      for (int c = 0; c < 256; ++c) ASSERT_TRUE(same_as_decoder(bytes({a, b, c})));
}

TEST(NextCodePoint, AgreesWithTheDecoderRoundTheFourByteBounds) {
  for (int a = 0xF0; a < 0x100; ++a)
    for (int b = 0; b < 256; ++b)
      for (int c : {0x3F, 0x80, 0xBF, 0xC0})
        for (int d : {0x00, 0x80, 0xBF, 0xFF}) ASSERT_TRUE(same_as_decoder(bytes({a, b, c, d})));
}

struct Case {
  std::string text, expected;
};

std::string json(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}
std::string csv(std::string_view text) {
  std::string out;
  append_csv_cell(out, text);
  return out;
}

// U+FFFD in UTF-8.
const std::string fffd = "\xef\xbf\xbd";

TEST(AppendJsonString, EscapesWhatJsonMustAndReplacesBadBytes) {
  const Case cases[] = {
      {"Panel 65-17", "\"Panel 65-17\""},
      {"", "\"\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"t\tn\nnul\0esc\x1b"s, "\"t\\u0009n\\u000anul\\u0000esc\\u001b\""},
      {"del\x7f", "\"del\x7f\""},
      {"Ant\xc3\xa9nne \xc2\xb0 \xe2\x80\x93 \xf0\x9f\x93\xa1",
       "\"Ant\xc3\xa9nne \xc2\xb0 \xe2\x80\x93 \xf0\x9f\x93\xa1\""},
      {"Ant\xe9nne \xb0", "\"Ant" + fffd + "nne " + fffd + "\""},
      {"a\xe2\x80", "\"a" + fffd + fffd + "\""},
      {"\xed\xa0\x80", "\"" + fffd + fffd + fffd + "\""},  // a surrogate
      {"\xc0\xaf", "\"" + fffd + fffd + "\""},             // an overlong '/'
  };
  for (const Case& c : cases) EXPECT_EQ(json(c.text), c.expected) << visible_text(c.text);
}

TEST(AppendCsvCell, QuotesAsRfc4180AndReplacesBadBytes) {
  const Case cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines\r", "\"two\nlines\r\""},
      {"tab\tesc\x1b", "tab\tesc\x1b"},
      {"Ant\xc3\xa9nne", "Ant\xc3\xa9nne"},
      {"Ant\xe9nne", "Ant" + fffd + "nne"},
      {"\xe9,\"", "\"" + fffd + ",\"\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(csv(c.text), c.expected) << visible_text(c.text);
}

TEST(FinishCsvCell, LeavesWhatStandsBeforeTheCell) {
  std::string row = "\xe9,x,";
  std::size_t from = row.size();
  row += "a\xe9,b";
  finish_csv_cell(row, from);
  EXPECT_EQ(row, "\xe9,x,\"a" + fffd + ",b\"");
}

TEST(XmlText, EscapesMarkupAndReplacesWhatXmlRefuses) {
  const Case cases[] = {
      {"A&B <\"x\">", "A&amp;B &lt;&quot;x&quot;&gt;"},
      {"it's", "it's"},
      {"t\tn\nr\rdel\x7f", "t&#xFFFD;n&#xFFFD;r&#xFFFD;del&#xFFFD;"},
      {"\0\x1b"s, "&#xFFFD;&#xFFFD;"},
      {"\xef\xbf\xbe\xef\xbf\xbf", "&#xFFFD;&#xFFFD;"},  // U+FFFE, U+FFFF
      {"\xef\xbf\xbd\xc2\x85", "\xef\xbf\xbd\xc2\x85"},  // U+FFFD and U+0085 are characters
      {"Ant\xe9nne", "Ant&#xFFFD;nne"},
  };
  for (const Case& c : cases) EXPECT_EQ(xml_text(c.text), c.expected) << visible_text(c.text);
}

TEST(VisibleText, ShowsEveryByteThatATerminalWouldActOnOrHide) {
  const Case cases[] = {
      {"a.msi", "a.msi"},
      {"tab\there", "tab\\there"},
      {"back\\slash", "back\\\\slash"},
      {"nul\0"s, "nul\\x00"},
      {"lf\ncr\resc\x1b[A\x1f", "lf\\x0acr\\x0desc\\x1b[A\\x1f"},
      {"del\x7f", "del\\x7f"},
      {"\xc2\x9b"
       "2J \xc2\x80 \xc2\x9f \xc2\xa0",
       "\\xc2\\x9b2J \\xc2\\x80 \\xc2\\x9f \xc2\xa0"},
      {"\xef\xbb\xbfNAME", "\\xef\\xbb\\xbfNAME"},
      {"Ant\xe9nne \xb0", "Ant\\xe9nne \\xb0"},
      {"Ant\xc3\xa9nne \xe2\x80\x93 \xf0\x9f\x93\xa1",
       "Ant\xc3\xa9nne \xe2\x80\x93 \xf0\x9f\x93\xa1"},
      {"cut\xe2\x80", "cut\\xe2\\x80"},
      {"\\x41", "\\\\x41"},  // an escape in the text itself stays distinguishable
  };
  for (const Case& c : cases) EXPECT_EQ(visible_text(c.text), c.expected) << c.expected;
}

// Whatever the bytes, every routine gives valid UTF-8, and the visible form holds no control
// code and no byte order mark.
TEST(TextEscape, GivesValidUtf8ForAnyBytes) {
  std::mt19937 random(21);
  // Bytes weighted towards those that start, continue or break a sequence.
  const std::string alphabet =
      "\0\t\n\r\x1b\x7f\"\\,&<a"s + "\x80\xbf\xc0\xc2\xdf\xe0\xed\xef\xf0\xf4\xf5\xff\xa0\x9b\xbb";
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    std::size_t length = random() % 12;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    std::string outputs[] = {json(text), csv(text), xml_text(text), visible_text(text)};
    for (const std::string& out : outputs)
      ASSERT_TRUE(decoded(out).has_value()) << visible_text(text) << " gives " << visible_text(out);
    std::u32string shown = *decoded(visible_text(text));
    for (char32_t c : shown)
      ASSERT_FALSE(c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFEFF) << visible_text(text);
  }
}

}  // namespace
}  // namespace beamcalc

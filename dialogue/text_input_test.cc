#include "dialogue/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/number_input.h"
#include "dialogue/test_input.h"

namespace dialogue {
namespace {

struct Row {
  std::string input;
  int error;
  std::string width70;  // the field after the read; the preset when the read fails
  std::string width20;
};

const std::string preset70(70, '#');
const std::string preset20(20, '#');

std::string padded(const std::string& s, std::size_t w) {
  return (s + std::string(w, ' ')).substr(0, w);
}

// The storage is preset to '#' so that a failed read that wrote anything would show.
std::string take(const std::string& input, std::size_t w, int* error) {
  PipeInput feed(input);
  std::string out(w, '#');
  *error = take_text_line(feed.reader, out.data(), w);
  return out;
}

TEST(TextLine, PartTable) {
  const std::string eighty =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&()*+-./:;<=>?";
  ASSERT_EQ(eighty.size(), 80u);
  const std::string seventy = eighty.substr(0, 70);
  const std::vector<Row> rows = {
      {"report.txt\n", 0, padded("report.txt", 70), padded("report.txt", 20)},
      {"\n", 0, std::string(70, ' '), std::string(20, ' ')},
      {"  yes\n", 0, padded("  yes", 70), padded("  yes", 20)},
      {eighty + "\n", 0, eighty.substr(0, 70), eighty.substr(0, 20)},
      {seventy + "\n", 0, seventy, seventy.substr(0, 20)},
      {"\tx\n", 0, padded("\tx", 70), padded("\tx", 20)},
      {"\x1a\n", 24, preset70, preset20},
      {"\x1a"
       "abc\n",
       0,
       padded("\x1a"
              "abc",
              70),
       padded("\x1a"
              "abc",
              20)},
      {"", 24, preset70, preset20},
      // CR LF and LF fill alike; any other CR, and NUL, are ordinary characters.
      {"report.txt\r\n", 0, padded("report.txt", 70), padded("report.txt", 20)},
      {"a\rb\n", 0, padded("a\rb", 70), padded("a\rb", 20)},
      {"a\r\r\n", 0, padded("a\r", 70), padded("a\r", 20)},
      {std::string("a\0b\n", 4), 0, padded(std::string("a\0b", 3), 70),
       padded(std::string("a\0b", 3), 20)},
      {"   \n", 0, std::string(70, ' '), std::string(20, ' ')},
      {"no end", 24, preset70, preset20},  // a last line without LF is never delivered
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "input \"" << row.input << "\"");
    int error = -1;
    EXPECT_EQ(take(row.input, 70, &error), row.width70);
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(take(row.input, 20, &error), row.width20);
    EXPECT_EQ(error, row.error);
  }
}

// Nothing of the rest of a long line is seen by the next read of either kind.
TEST(TextLine, RestOfTheLineIsDropped) {
  PipeInput feed(std::string(80, 'n') + " 7 8 9\n1 2 3\nnext\n");
  char field[70];
  ASSERT_EQ(take_text_line(feed.reader, field, sizeof field), 0);
  float e = 0, h = 0, l = 0;
  ASSERT_EQ(scan_number_list(feed.reader, {{&e, &h, &l}}), 0);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(l, 3);
  char chars[20];
  ASSERT_EQ(take_text_line(feed.reader, chars, sizeof chars), 0);
  EXPECT_EQ(std::string(chars, sizeof chars), padded("next", 20));
}

// An empty line is the answer, not passed over as the number list does.
TEST(TextLine, EmptyLineIsAnAnswer) {
  PipeInput feed("\nsecond\n");
  char chars[20];
  ASSERT_EQ(take_text_line(feed.reader, chars, sizeof chars), 0);
  EXPECT_EQ(std::string(chars, sizeof chars), std::string(20, ' '));
  ASSERT_EQ(take_text_line(feed.reader, chars, sizeof chars), 0);
  EXPECT_EQ(std::string(chars, sizeof chars), padded("second", 20));
}

}  // namespace
}  // namespace dialogue

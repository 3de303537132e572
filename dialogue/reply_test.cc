#include "dialogue/reply.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogue/test_input.h"
#include "dialogue/text_input.h"

namespace dialogue {
namespace {

// The reply as the character read stores it: the line's first 20 characters, blank-padded.
int classify(const std::string& line) {
  char reply[reply_length];
  std::memset(reply, ' ', sizeof reply);
  std::memcpy(reply, line.data(), line.size() < sizeof reply ? line.size() : sizeof reply);
  return classify_reply(reply);
}

struct Case {
  std::string reply;
  int result;
};

TEST(Reply, PartEdgeCases) {
  const Case cases[] = {
      {"yes", 1},
      {"Y", 1},
      {"Yup", 1},
      {"  y", 1},
      {"no", -1},
      {"N", -1},
      {"nope", -1},
      {"si", 1},
      {"sim", 1},
      {"da", 1},
      {"ja", 1},
      {"jo", 1},
      {"", 0},
      {"          ", 0},
      {"1", 0},
      {"ok", 0},
      {"oui", 0},
      {"okay", 1},
      {"maybe", 1},
      {"absolutely not", 1},
      {"Not sure", -1},
      // Every letter that counts, in either case; the first one decides wherever it stands.
      {"S", 1},
      {"D", 1},
      {"J", 1},
      {"n y", -1},
      {"y n", 1},
      {"0123456789 ?!.,-n", -1},
      // Position 20 is seen, position 21 is not.
      {std::string(19, '.') + "y", 1},
      {std::string(20, '.') + "y", 0},
      {std::string(20, ' ') + "no", 0},
      // Bytes outside ASCII are not letters that count, nor are tabs and NULs.
      {"\xd1", 0},
      {"\xff\xfe", 0},
      {std::string("\t\0\r", 3), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(classify(c.reply), c.result) << '"' << c.reply << '"';
}

// The same through the character read, from a line of input.
TEST(Reply, FromTheCharacterRead) {
  PipeInput feed("absolutely not\r\n" + std::string(20, 'x') + "yes\n\n");
  const int expected[] = {1, 0, 0};
  for (int want : expected) {
    char reply[reply_length];
    std::memset(reply, ' ', sizeof reply);
    ASSERT_EQ(take_text_line(feed.reader, reply, sizeof reply), 0);
    EXPECT_EQ(classify_reply(reply), want);
  }
}

}  // namespace
}  // namespace dialogue

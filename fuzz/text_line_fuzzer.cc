// The text reads behind the report name and the yes/no reply, over arbitrary bytes: each read
// takes exactly the next line, its first w bytes padded with blanks, and the reply's class is the
// first counting letter of its first 20 characters.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "dialogue/reply.h"
#include "dialogue/text_input.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reader_input.h"

namespace {

// The reply's class by its definition: the letter that comes first decides.
int expected_reply(std::string_view reply) {
  std::size_t at = reply.find_first_of("yYnNsSdDjJ");
  if (at == std::string_view::npos) return 0;
  return reply[at] == 'n' || reply[at] == 'N' ? -1 : 1;
}

std::string padded(std::string_view line, std::size_t w) {
  std::string s(line.substr(0, w));
  return s + std::string(w - s.size(), ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Byte 0 picks the width of the text field; the rest is the input.
  std::size_t w = 1 + data[0] % 100;
  std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz::ReaderInput in(data + 1, size - 1);

  std::size_t at = 0;  // where the next line begins in input
  char out[100];
  for (;;) {
    std::memset(out, '#', sizeof out);
    int err = dialogue::take_text_line(in.reader, out, w);
    std::size_t lf = input.find('\n', at);
    if (lf == std::string_view::npos) {
      // A last line without a line feed is never delivered.
      fuzz::check(err == 24, "the end of input is error 24", std::to_string(err));
      break;
    }
    std::string_view line = input.substr(at, lf - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = lf + 1;
    if (line == "\x1a") {
      fuzz::check(err == 24, "a line of the single byte 26 is error 24", std::to_string(err));
      break;
    }
    fuzz::check(err == 0, "a complete line is read", std::to_string(err));
    std::string field(out, w);
    fuzz::check(field == padded(line, w), "the field holds the line's first w bytes, then blanks",
                fuzz::quoted(field) + " for " + fuzz::quoted(line));
    fuzz::check(std::string(out + w, sizeof out - w) == std::string(sizeof out - w, '#'),
                "nothing is written past the field");

    char reply[dialogue::reply_length];
    std::string reply_text = padded(line, sizeof reply);
    std::memcpy(reply, reply_text.data(), sizeof reply);
    int kind = dialogue::classify_reply(reply);
    fuzz::check(kind == expected_reply(reply_text), "the first counting letter decides",
                fuzz::quoted(reply_text) + " gave " + std::to_string(kind));
  }
  // A failed read leaves the field as it was.
  fuzz::check(std::string(out, sizeof out) == std::string(sizeof out, '#'),
              "a failed read leaves the field unchanged");
  return 0;
}

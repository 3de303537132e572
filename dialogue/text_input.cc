#include "dialogue/text_input.h"

#include <cstring>
#include <string_view>

#include "dialogue/number_input.h"

namespace dialogue {

int take_text_line(LineReader& reader, char* out, std::size_t w) {
  std::string_view line;
  if (int err = read_line(reader, &line)) return err;
  std::size_t n = line.size() < w ? line.size() : w;
  std::memcpy(out, line.data(), n);
  std::memset(out + n, ' ', w - n);
  return 0;
}

void read_text_field(char* field, std::size_t w) {
  if (int err = take_text_line(console_reader(), field, w)) fail_console_read(err);
}

void read_characters(char* chars, std::size_t n) {
  if (int err = take_text_line(console_reader(), chars, n)) fail_console_read(err);
}

}  // namespace dialogue

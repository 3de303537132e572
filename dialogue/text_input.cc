/*
 * Turns one line into a fixed field without a terminator; the early return keeps a failed read
 * from touching it.
 */
#include "dialogue/text_input.h"

#include <cstring>
#include <string_view>

namespace dialogue {

int take_text_line(LineReader& reader, char* out, std::size_t w) {
  std::string_view line;
  if (int err = read_line(reader, &line)) return err;
  std::size_t n = line.size() < w ? line.size() : w;
  std::memcpy(out, line.data(), n);
  std::memset(out + n, ' ', w - n);
  return 0;
}

}  // namespace dialogue

/*
 * Scans a fixed-length reply for its first deciding letter, so "maybe" gives 1 through its y.
 */
#include "dialogue/reply.h"

#include <cstring>

#include "dialogue/console_input.h"

namespace dialogue {

int classify_reply(const char (&reply)[reply_length]) {
  for (char c : reply) {
    switch (c) {
      case 'y':
      case 'Y':
      case 's':
      case 'S':
      case 'd':
      case 'D':
      case 'j':
      case 'J':
        return 1;
      case 'n':
      case 'N':
        return -1;
      default:
        break;
    }
  }
  return 0;
}

int NYES() {
  char reply[reply_length];
  // Blanks decide nothing, so places the read leaves untouched cannot sway the result.
  std::memset(reply, ' ', sizeof reply);
  read_characters(reply, sizeof reply);
  return classify_reply(reply);
}

}  // namespace dialogue

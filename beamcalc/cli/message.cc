#include "beamcalc/cli/message.h"

#include "beamcalc/text_escape.h"
#include "fields/bytes.h"

namespace beamcalc::cli {

std::string message_text(std::initializer_list<std::string_view> parts) {
  std::string text = "beamcalc: ";
  for (std::string_view part : parts) append_visible(text, part);
  return text + '\n';
}

void write_message(std::string_view text) {
  // Length-counted, so that a NUL cannot end it early; one request, so that the lines of another
  // process writing to the same terminal do not fall into it. A failure has nowhere to be told.
  (void)fields::write_all(2, text.data(), text.size());
}

void message(std::initializer_list<std::string_view> parts) {
  write_message(message_text(parts));
}

}  // namespace beamcalc::cli

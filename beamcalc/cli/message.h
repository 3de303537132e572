// The one way beamcalc reports on standard error: each message a whole line, its text in the
// visible form, so that no byte of a file name or a field garbles the terminal or cuts it short.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace beamcalc::cli {

// "beamcalc: ", the parts one after the other in their visible form, and a line feed.
std::string message_text(std::initializer_list<std::string_view> parts);

// Writes text, whole lines made by message_text, to standard error with one write.
void write_message(std::string_view text);

// Writes the message of the parts.
void message(std::initializer_list<std::string_view> parts);

}  // namespace beamcalc::cli

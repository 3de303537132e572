// Fixed-width text input: one line into w characters, blank-padded, the rest of the line unseen.
#pragma once

#include <cstddef>

#include "dialogue/line_reader.h"

namespace dialogue {

// Reads one line from reader into out[0..w): the line's first w bytes, then blanks. Returns 0
// or the line reader's error number, leaving out as it was.
int take_text_line(LineReader& reader, char* out, std::size_t w);

// Text field read on the console (the report-file name); a failure ends the run.
void read_text_field(char* field, std::size_t w);

// Character read on the console (the yes/no reply); a failure ends the run.
void read_characters(char* chars, std::size_t n);

}  // namespace dialogue

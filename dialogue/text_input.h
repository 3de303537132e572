// Fixed-width text input: one line into w characters, blank-padded, the rest of the line unseen.
#pragma once

#include <cstddef>

#include "dialogue/line_reader.h"

namespace dialogue {

// Reads one line from reader into out[0..w): the line's first w bytes, then blanks. Returns 0
// or the line reader's error number, leaving out as it was.
int take_text_line(LineReader& reader, char* out, std::size_t w);

}  // namespace dialogue

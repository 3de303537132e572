// Free-form number lists: values separated by blanks, tabs or commas, over one or more lines.
#pragma once

#include <span>

#include "dialogue/line_reader.h"

namespace dialogue {

// Reads a number list from reader into targets, in order, storing each value before the next is
// scanned; targets left out keep their values. Returns 0 or the error number (22, 24, 39, 59,
// 64); reader.os_error holds the system's code for 39.
int scan_number_list(LineReader& reader, std::span<float* const> targets);

}  // namespace dialogue

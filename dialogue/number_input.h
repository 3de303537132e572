// Free-form number lists: values separated by blanks, tabs or commas, over one or more lines.
#pragma once

#include <span>

#include "dialogue/line_reader.h"

namespace dialogue {

// Reads a number list from reader into targets, in order, storing each value before the next is
// scanned; targets left out keep their values. Returns 0 or the error number (22, 24, 38, 39,
// 59, 64); reader.os_error holds the system's code for 38 and 39.
int scan_number_list(LineReader& reader, std::span<float* const> targets);

// scan_number_list on the console; a failure ends the run with its report on stream 5.
void read_number_list(std::span<float* const> targets);

// Ends the run with the report of a failed console read (error number from the line reader).
[[noreturn]] void fail_console_read(int error);

}  // namespace dialogue

// The console reads of the calculators: each settles the console line at a terminal, reads, and
// ends the run on a failure.
#pragma once

#include <cstddef>
#include <span>

#include "dialogue/line_reader.h"
#include "dialogue/stream.h"

namespace dialogue {

// Standard input, stream 5, opened on first use; touched only by the main thread.
LineReader& console_reader();

// Before a read from reader: at a terminal, releases the held prompt and writes an owed line
// feed. A refused prompt ends the run on console
// output, a refused line feed on stream.
void settle_before_read(const LineReader& reader, StreamId stream);

// A number list on the console; a failure ends the run with its report on stream 5.
void read_number_list(std::span<float* const> targets);

// Text field read on the console (the report-file name); a failure ends the run.
void read_text_field(char* field, std::size_t w);

// Character read on the console (the yes/no reply); a failure ends the run.
void read_characters(char* chars, std::size_t n);

// Ends the run with the report of a failed console read (error number from the line reader).
[[noreturn]] void fail_console_read(int error);

}  // namespace dialogue

// The line reader: the one place where a line of input is taken from a descriptor.
#pragma once

#include <cstddef>
#include <string_view>

#include "fields/bytes.h"

namespace dialogue {

// Reads lines from one descriptor; keeps bytes read beyond the current line for the next call.
struct LineReader {
  int fd = 0;
  bool interactive = false;     // terminal: a request per line; else one byte per request
  fields::Bytes buffer;         // its size is unused: the line ends where the LF stands
  std::size_t ahead_begin = 0;  // read-ahead: bytes after the current line's LF
  std::size_t ahead_end = 0;
  int os_error = 0;  // errno of the last failed read (error 39)
};

// Standard input, stream 5; console_reader() sets it up.
extern LineReader console_input;

// Prepares a reader for fd; interactive when fd is a terminal.
void open_line_reader(LineReader& reader, int fd);

// Reads the next line into *line (bytes before the LF, less a CR right before it). Returns 0,
// 24 (end of input, or a line of the single byte 26), 39 (read failed; os_error set) or 22 (line
// buffer cannot grow).
int read_line(LineReader& reader, std::string_view* line);

}  // namespace dialogue

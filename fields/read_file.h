// A descriptor or a file read whole by read(2), within a limit.
#pragma once

#include <cstddef>
#include <string>

namespace fields {

// Reads fd to its end into *text, stopping once it holds more than limit bytes; 0 or the errno
// of the failed read. Only a whole block is read ahead, so memory stays within limit plus a
// block whatever the input (/dev/zero, a pipe that never ends).
int read_all(int fd, std::size_t limit, std::string* text);

// Opens path for reading and reads it as read_all does; 0 or the errno of the failed open or
// read. *text is untouched when the open fails.
int read_file(const char* path, std::size_t limit, std::string* text);

}  // namespace fields

#include "dialogue/line_reader.h"

#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dialogue/error_number.h"

namespace dialogue {

LineReader console_input;

namespace {

constexpr char ctrl_z = 26;

// Room for at least one more byte after end.
bool grow(LineReader& reader, std::size_t end) {
  reader.buffer.size = end;
  return fields::reserve(reader.buffer, 1);
}

// One read request; returns bytes read, 0 at end of input, or -1 with os_error set.
ssize_t read_some(LineReader& reader, std::size_t at, std::size_t n) {
  ssize_t got = ::read(reader.fd, reader.buffer.data + at, n);
  if (got >= 0) return got;
  reader.os_error = errno;
  if (reader.os_error == EINTR) {
    // A console event may have interrupted the read: let its handler end the run first.
    sched_yield();
  }
  return -1;
}

// Error number of a failed read: a hung-up terminal is at its end, anything else a read error.
int read_failure(const LineReader& reader) {
  if (reader.interactive && reader.os_error == EIO) return end_of_file;
  return read_error;
}

// Reads until the buffer holds a line feed at or after from; returns 0 or an error number.
int fill_line(LineReader& reader, std::size_t& end) {
  for (;;) {
    if (end == reader.buffer.capacity && !grow(reader, end)) return record_too_long;
    // Redirected input is read a byte at a time, so that nothing past the line leaves the stream.
    std::size_t want = reader.interactive ? reader.buffer.capacity - end : 1;
    ssize_t got = read_some(reader, end, want);
    if (got < 0) return read_failure(reader);
    if (got == 0) return end_of_file;
    std::size_t before = end;
    end += static_cast<std::size_t>(got);
    if (std::memchr(reader.buffer.data + before, '\n', static_cast<std::size_t>(got))) return 0;
    if (reader.interactive && static_cast<std::size_t>(got) < want) {
      // The console handed over a line without its end (end of input typed mid-line).
      if (end == reader.buffer.capacity && !grow(reader, end)) return record_too_long;
      reader.buffer.data[end++] = '\n';
      return 0;
    }
  }
}

}  // namespace

void open_line_reader(LineReader& reader, int fd) {
  reader.fd = fd;
  reader.interactive = ::isatty(fd) == 1;
  reader.ahead_begin = reader.ahead_end = 0;
}

int read_line(LineReader& reader, std::string_view* line) {
  // Move the read-ahead to the front, then take the line from it or read until one is complete.
  std::size_t ahead = reader.ahead_end - reader.ahead_begin;
  if (ahead) std::memmove(reader.buffer.data, reader.buffer.data + reader.ahead_begin, ahead);
  reader.ahead_begin = reader.ahead_end = 0;
  std::size_t end = ahead;
  if (!ahead || !std::memchr(reader.buffer.data, '\n', ahead)) {
    if (int err = fill_line(reader, end)) return err;
  }
  char* lf = static_cast<char*>(std::memchr(reader.buffer.data, '\n', end));
  std::size_t length = static_cast<std::size_t>(lf - reader.buffer.data);
  reader.ahead_begin = length + 1;
  reader.ahead_end = end;
  if (length > 0 && reader.buffer.data[length - 1] == '\r') --length;
  *line = std::string_view(reader.buffer.data, length);
  if (length == 1 && reader.buffer.data[0] == ctrl_z) return end_of_file;
  return 0;
}

}  // namespace dialogue

// Bytes in memory and out to a descriptor: the growable buffer, the bounded text of a report
// line, and the write loop.
#pragma once

#include <cstddef>

namespace fields {

// A growable run of bytes; grows by doubling and reports when memory runs out.
struct Bytes {
  char* data = nullptr;
  std::size_t size = 0;
  std::size_t capacity = 0;
};

// Makes room for extra more bytes; false when memory runs out.
bool reserve(Bytes& bytes, std::size_t extra);

// Appends n chars; false when memory runs out.
bool append(Bytes& bytes, const char* chars, std::size_t n);

// Text built into a fixed buffer, cut at its end. It calls nothing but memcpy and strlen, so the
// console event handler may use it.
struct BoundedText {
  char* out;
  int used;
  int room;

  void add(const char* s, int n);
  void add(const char* s);
  void add_number(unsigned value);
  // s left-justified in width columns, cut at width.
  void add_left(const char* s, int width);
};

// Writes all n bytes to fd, going on after a partial write. EINTR is retried: a console event
// that interrupts a write ends the run from its handler anyway. Returns 0 or the errno of the
// refused request. Async-signal-safe.
int write_all(int fd, const char* bytes, std::size_t n);

}  // namespace fields

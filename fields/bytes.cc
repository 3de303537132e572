/*
 * Gathers bytes in memory and sends them to a descriptor. append goes through reserve before it
 * copies, and the other BoundedText methods all end in the add that takes a length, which drops
 * what passes room. Running out of memory and refused writes come back as return values.
 */
#include "fields/bytes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fields/retry.h"

namespace fields {

namespace {

constexpr std::size_t initial_room = 1024;

}  // namespace

bool reserve(Bytes& bytes, std::size_t extra) {
  if (bytes.size + extra <= bytes.capacity) return true;
  std::size_t room = bytes.capacity ? bytes.capacity : initial_room;
  while (room < bytes.size + extra) {
    // Doubling beyond this would wrap round to a small room.
    if (room > SIZE_MAX / 2) return false;
    room *= 2;
  }
  char* grown = static_cast<char*>(std::realloc(bytes.data, room));
  // A failed realloc leaves the old block alone, so data and capacity still describe it.
  if (!grown) return false;
  bytes.data = grown;
  bytes.capacity = room;
  return true;
}

bool append(Bytes& bytes, const char* chars, std::size_t n) {
  if (!reserve(bytes, n)) return false;
  if (n) std::memcpy(bytes.data + bytes.size, chars, n);
  bytes.size += n;
  return true;
}

void BoundedText::add(const char* s, int n) {
  if (n > room - used) n = room - used;
  if (n <= 0) return;
  std::memcpy(out + used, s, static_cast<std::size_t>(n));
  used += n;
}

void BoundedText::add(const char* s) {
  add(s, static_cast<int>(std::strlen(s)));
}

void BoundedText::add_number(unsigned value) {
  char digits[12];
  int n = 0;
  // Digits come lowest first and fill the array from its end: 407 stores 7, then 0, then 4.
  // Testing after the step gives 0 its one digit.
  do {
    digits[sizeof digits - 1 - n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  add(digits + sizeof digits - n, n);
}

void BoundedText::add_left(const char* s, int width) {
  int n = static_cast<int>(std::strlen(s));
  if (n > width) n = width;
  add(s, n);
  for (int i = n; i < width; ++i) add(" ", 1);
}

int write_all(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t done = retry_on_eintr([&] { return ::write(fd, bytes, n); });
    if (done < 0) return errno;
    bytes += done;
    n -= static_cast<std::size_t>(done);
  }
  return 0;
}

}  // namespace fields

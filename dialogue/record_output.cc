#include "dialogue/record_output.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dialogue/run_frame.h"

namespace dialogue {

Stream console_output = [] {
  Stream s;
  s.fd = 1;
  s.id = console_output_id;
  s.discipline = Discipline::console;
  return s;
}();

namespace {

constexpr std::size_t initial_record_room = 1024;

// Makes room for extra more bytes; false when memory runs out.
bool reserve(Bytes& bytes, std::size_t extra) {
  if (bytes.size + extra <= bytes.capacity) return true;
  std::size_t room = bytes.capacity ? bytes.capacity : initial_record_room;
  while (room < bytes.size + extra) {
    if (room > SIZE_MAX / 2) return false;
    room *= 2;
  }
  char* grown = static_cast<char*>(std::realloc(bytes.data, room));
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

// Hands one request to the system. A partial write goes on with the rest; EINTR is retried,
// since a console event that interrupts a write ends the run from its handler anyway.
int write_all(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t done = ::write(fd, bytes, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes += done;
    n -= static_cast<std::size_t>(done);
  }
  return 0;
}

[[noreturn]] void fail_write(const Stream& stream, int os_error) {
  fail_severe(38, stream.id, os_error);
}

[[noreturn]] void fail_memory(const Stream& stream) { fail_severe(66, stream.id); }

// Cuts the file right behind the record just written, so nothing of an older file remains.
void cut_file(Stream& stream) {
  stream.cut_after_first = false;
  off_t here = ::lseek(stream.fd, 0, SEEK_CUR);
  if (here < 0 || ::ftruncate(stream.fd, here) != 0) fail_write(stream, errno);
}

// Writes bytes as one request, with the stream's failure rules.
void emit(Stream& stream, const char* bytes, std::size_t n) {
  if (stream.discipline == Discipline::discard) return;
  if (stream.read_only) fail_severe(47, stream.id);
  if (int err = write_all(stream.fd, bytes, n)) fail_write(stream, err);
  if (stream.cut_after_first) cut_file(stream);
}

enum class Form { normal, prompt };

// Builds the bytes of a console-discipline record into out: LF owed, control character, text.
bool console_bytes(const Stream& stream, const Bytes& record, Form form, Bytes& out) {
  const char blank = ' ';
  const char* c = record.size ? record.data : &blank;
  const char* t = record.size ? record.data + 1 : nullptr;
  std::size_t t_size = record.size ? record.size - 1 : 0;
  out.size = 0;
  if (stream.open_prompt) {
    if (!append(out, c, 1)) return false;
  } else if (stream.owed_line_feed) {
    if (!append(out, "\n", 1)) return false;
  }
  if (!append(out, t, t_size)) return false;
  if (form == Form::normal && !append(out, "\r", 1)) return false;
  return true;
}

// Writes the record under construction in the given form and empties it.
void write_record(Stream& stream, Form form) {
  if (stream.discipline == Discipline::console) {
    static Bytes out;
    if (!console_bytes(stream, stream.record, form, out)) fail_memory(stream);
    // The request carries the owed line feed: once refused, it is not tried again at the end.
    stream.owed_line_feed = false;
    stream.open_prompt = false;
    emit(stream, out.data, out.size);
    stream.owed_line_feed = form == Form::normal;
    stream.open_prompt = form == Form::prompt;
  } else {
    if (!append(stream.record, "\r\n", 2)) fail_memory(stream);
    emit(stream, stream.record.data, stream.record.size);
  }
  stream.record.size = 0;
}

void append_field(Stream& stream, const Item& item, std::span<const float> values,
                  std::size_t& next) {
  for (int i = 0; i < item.repeat; ++i) {
    float x = next < values.size() ? values[next] : 0.0f;
    ++next;
    if (!reserve(stream.record, static_cast<std::size_t>(item.width))) fail_memory(stream);
    format_fixed(x, item.width, item.decimals, stream.record.data + stream.record.size);
    stream.record.size += static_cast<std::size_t>(item.width);
  }
}

}  // namespace

void format_fixed(float x, int w, int d, char* out) {
  if (w <= 0) return;
  d = d < 0 ? 0 : d > 80 ? 80 : d;
  std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  bool negative = bits >> 31;
  bool special = ((bits >> 23) & 0xFF) == 0xFF;
  char digits[128];
  const char* body;
  std::size_t k;
  if (special) {
    // NaN and Infinity stand after one blank; a field too narrow for both is asterisks.
    body = (bits & 0x7FFFFF) ? "NaN" : negative ? "-Infinity" : "Infinity";
    k = std::strlen(body);
    if (static_cast<std::size_t>(w) <= k) {
      std::memset(out, '*', static_cast<std::size_t>(w));
      return;
    }
    std::memset(out, ' ', static_cast<std::size_t>(w));
    std::memcpy(out + 1, body, k);
    return;
  }
  // The exact binary value rounded to d decimals, exact ties to even.
  double magnitude = std::abs(static_cast<double>(x));
  auto [end, ec] = std::to_chars(digits + 1, digits + sizeof digits, magnitude,
                                 std::chars_format::fixed, d);
  (void)ec;
  if (d == 0) *end++ = '.';  // the point stands even without decimals
  char* begin = digits + 1;
  bool zero = true;
  for (char* p = begin; p < end; ++p)
    if (*p >= '1' && *p <= '9') zero = false;
  if (begin[0] == '0' && begin[1] == '.') ++begin;  // integer part 0: no digit before the point
  if (negative && !zero) *--begin = '-';
  k = static_cast<std::size_t>(end - begin);
  if (k > static_cast<std::size_t>(w)) {
    std::memset(out, '*', static_cast<std::size_t>(w));
    return;
  }
  if (k < static_cast<std::size_t>(w) && (begin[0] == '.' || (begin[0] == '-' && begin[1] == '.'))) {
    // Room for the zero before the point: it goes after the sign.
    if (begin[0] == '-') {
      begin[0] = '0';
      *--begin = '-';
    } else {
      *--begin = '0';
    }
    ++k;
  }
  std::size_t pad = static_cast<std::size_t>(w) - k;
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, begin, k);
}

std::string format_fixed(float x, int w, int d) {
  std::string s(static_cast<std::size_t>(w > 0 ? w : 0), ' ');
  format_fixed(x, w, d, s.data());
  return s;
}

void write_items(Stream& stream, std::span<const Item> items, std::span<const float> values) {
  Bytes& record = stream.record;
  // A held prompt is continued by the next write on the same line; elsewhere start empty.
  if (!stream.held) record.size = 0;
  stream.held = false;
  bool marked = false;
  std::size_t next = 0;
  for (const Item& item : items) {
    switch (item.kind) {
      case Item::Kind::text:
        if (!append(record, item.chars.data(), item.chars.size())) fail_memory(stream);
        break;
      case Item::Kind::field:
        append_field(stream, item, values, next);
        break;
      case Item::Kind::record_break:
        write_record(stream, Form::normal);
        marked = false;
        break;
      case Item::Kind::stay_on_line:
        marked = true;
        break;
    }
  }
  if (marked && stream.discipline == Discipline::console) {
    stream.held = true;
    return;
  }
  write_record(stream, Form::normal);
}

void release_held_prompt() {
  Stream& stream = console_output;
  if (!stream.held) return;
  stream.held = false;
  write_record(stream, Form::prompt);
}

int settle_console() {
  release_held_prompt();
  Stream& stream = console_output;
  int err = 0;
  if (stream.owed_line_feed) err = write_all(stream.fd, "\n", 1);
  stream.owed_line_feed = false;
  stream.open_prompt = false;
  return err;
}

int finish_stream(Stream& stream) {
  stream.held = false;
  stream.record.size = 0;
  if (!stream.owed_line_feed) return 0;
  stream.owed_line_feed = false;
  if (stream.discipline == Discipline::discard) return 0;
  return write_all(stream.fd, "\n", 1);
}

int finish_console() { return finish_stream(console_output); }

}  // namespace dialogue

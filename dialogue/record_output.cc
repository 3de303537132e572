/*
 * Builds records from text and number items and writes them to a stream. On a console stream the
 * line feed goes before a record, not after it: a finished record ends in a carriage return and
 * leaves a line feed owed, to be paid by the next record, settle_console or finish_stream.
 * write_records can also hold a record back as a prompt, which the next write_records extends or
 * settle_console releases without a carriage return. Other streams end each record with CR LF. The
 * flags held, open_prompt and owed_line_feed carry this state between calls.
 */
#include "dialogue/record_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dialogue/error_number.h"

namespace dialogue {

Stream console_output = [] {
  Stream s;
  s.fd = 1;
  s.id = console_output_id;
  s.discipline = Discipline::console;
  return s;
}();

namespace {

int refused(Stream& stream, int os_error) {
  stream.os_error = os_error;
  return write_error;
}

// Cuts the file right behind the record just written, so nothing of an older file remains.
int cut_file(Stream& stream) {
  // Cleared before the attempt, so a failed cut is not tried again with the next record.
  stream.cut_after_first = false;
  off_t here = ::lseek(stream.fd, 0, SEEK_CUR);
  if (here < 0 || ::ftruncate(stream.fd, here) != 0) return refused(stream, errno);
  return 0;
}

// Writes bytes as one request, with the stream's failure rules.
int emit(Stream& stream, const char* bytes, std::size_t n) {
  // Tested ahead of read_only, so a discarding stream reports success even if it is read-only.
  if (stream.discipline == Discipline::discard) return 0;
  if (stream.read_only) return read_only_write;
  if (int err = fields::write_all(stream.fd, bytes, n)) return refused(stream, err);
  if (stream.cut_after_first) return cut_file(stream);
  return 0;
}

enum class Form { normal, prompt };

// Builds the bytes of a console-discipline record into out: LF owed, control character, text.
bool console_bytes(const Stream& stream, const fields::Bytes& record, Form form,
                   fields::Bytes& out) {
  // The record's first character is its control character; an empty record counts as a single
  // blank. With a line feed owed, " AB" goes out as LF, AB, CR. After an open prompt the control
  // character itself is sent instead of the line feed, giving " AB" and CR.
  const char blank = ' ';
  const char* c = record.size ? record.data : &blank;
  const char* t = record.size ? record.data + 1 : nullptr;
  std::size_t t_size = record.size ? record.size - 1 : 0;
  out.size = 0;
  if (stream.open_prompt) {
    if (!fields::append(out, c, 1)) return false;
  } else if (stream.owed_line_feed) {
    if (!fields::append(out, "\n", 1)) return false;
  }
  if (!fields::append(out, t, t_size)) return false;
  if (form == Form::normal && !fields::append(out, "\r", 1)) return false;
  return true;
}

// Writes the record under construction in the given form and empties it.
int write_record(Stream& stream, Form form) {
  int err = 0;
  if (stream.discipline == Discipline::console) {
    static fields::Bytes out;
    if (!console_bytes(stream, stream.record, form, out)) return record_overflow;
    // The request carries the owed line feed: once refused, it is not tried again at the end.
    stream.owed_line_feed = false;
    // Cleared only now because console_bytes reads both flags; after a refused write both stay
    // false.
    stream.open_prompt = false;
    if ((err = emit(stream, out.data, out.size))) return err;
    stream.owed_line_feed = form == Form::normal;
    stream.open_prompt = form == Form::prompt;
  } else {
    if (!fields::append(stream.record, "\r\n", 2)) return record_overflow;
    if ((err = emit(stream, stream.record.data, stream.record.size))) return err;
  }
  stream.record.size = 0;
  return 0;
}

int append_field(Stream& stream, const Item& item, std::span<const float> values,
                 std::size_t& next) {
  for (int i = 0; i < item.repeat; ++i) {
    // Fields beyond the supplied values show zero: with two values, a third field gets 0.
    float x = next < values.size() ? values[next] : 0.0f;
    ++next;
    if (!fields::reserve(stream.record, static_cast<std::size_t>(item.width)))
      return record_overflow;
    fields::format_fixed(x, item.width, item.decimals, stream.record.data + stream.record.size);
    stream.record.size += static_cast<std::size_t>(item.width);
  }
  return 0;
}

int append_item(Stream& stream, const Item& item, std::span<const float> values,
                std::size_t& next) {
  switch (item.kind) {
    case Item::Kind::text:
      if (!fields::append(stream.record, item.chars.data(), item.chars.size()))
        return record_overflow;
      return 0;
    case Item::Kind::field:
      return append_field(stream, item, values, next);
    case Item::Kind::record_break:
      return write_record(stream, Form::normal);
    case Item::Kind::stay_on_line:
      return 0;
  }
  return 0;
}

}  // namespace

int write_records(Stream& stream, std::span<const Item> items, std::span<const float> values) {
  // A held prompt is continued by the next write on the same line; elsewhere start empty.
  if (!stream.held) stream.record.size = 0;
  stream.held = false;
  bool marked = false;
  // One index runs through all items and across record breaks, so a new record goes on with the
  // next unused value.
  std::size_t next = 0;
  for (const Item& item : items) {
    if (int err = append_item(stream, item, values, next)) return err;
    // The break has already sent the marked record, so only a marker behind the last break can
    // hold one.
    if (item.kind == Item::Kind::record_break) marked = false;
    if (item.kind == Item::Kind::stay_on_line) marked = true;
  }
  if (marked && stream.discipline == Discipline::console) {
    stream.held = true;
    return 0;
  }
  return write_record(stream, Form::normal);
}

int release_held_prompt() {
  Stream& stream = console_output;
  if (!stream.held) return 0;
  stream.held = false;
  return write_record(stream, Form::prompt);
}

Settling settle_console() {
  Settling result;
  result.prompt_error = release_held_prompt();
  if (result.prompt_error) return result;
  Stream& stream = console_output;
  // Not owed after a prompt was just released, which leaves the cursor right behind the prompt
  // text.
  if (stream.owed_line_feed) result.line_feed_errno = fields::write_all(stream.fd, "\n", 1);
  stream.owed_line_feed = false;
  stream.open_prompt = false;
  return result;
}

int finish_stream(Stream& stream) {
  // A prompt still held is dropped here, not written.
  stream.held = false;
  stream.record.size = 0;
  if (!stream.owed_line_feed) return 0;
  stream.owed_line_feed = false;
  if (stream.discipline == Discipline::discard) return 0;
  // Gives the system's code from write_all, unlike write_records, which returns an error number.
  return fields::write_all(stream.fd, "\n", 1);
}

int finish_console() {
  return finish_stream(console_output);
}

}  // namespace dialogue

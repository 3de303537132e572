// Record output: item lists composed into records, fixed-point fields and the console line
// discipline.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "dialogue/stream.h"
#include "fields/bytes.h"
#include "fields/fixed_field.h"

namespace dialogue {

// One entry of a write's item list.
struct Item {
  enum class Kind { text, field, record_break, stay_on_line };
  Kind kind;
  std::string_view chars;  // text items only
  int width = 0;           // fields only
  int decimals = 0;
  int repeat = 1;
};

constexpr Item text(std::string_view chars) {
  return {Item::Kind::text, chars};
}
constexpr Item field(int width, int decimals, int repeat = 1) {
  return {Item::Kind::field, {}, width, decimals, repeat};
}
constexpr Item record_break() {
  return {Item::Kind::record_break, {}};
}
constexpr Item stay_on_line() {
  return {Item::Kind::stay_on_line, {}};
}

// How a stream's records reach its device.
enum class Discipline {
  console,  // first character is a line control, CR ends, LF is owed
  file,     // every character written, CR LF ends
  discard,  // nothing is written
};

// An output stream of the dialogue with its own line state.
struct Stream {
  int fd = -1;
  StreamId id{};
  Discipline discipline = Discipline::file;
  bool read_only = false;        // obtained for reading only: writes fail with 47
  bool cut_after_first = false;  // cut the file right behind its next record
  bool owed_line_feed = false;   // last output was a normal record, its LF not yet written
  bool open_prompt = false;      // last output was a prompt without line end
  bool held = false;             // record holds a prompt not yet written
  int os_error = 0;              // errno of the last refused write (error 38)
  fields::Bytes record;          // record under construction, or the held prompt
};

// Standard output, stream 6. Only the main thread writes it; the exit cleanup finishes it.
extern Stream console_output;

// Composes and writes the records of one write. Returns 0 or the error number of the failure:
// 38 for a refused write (os_error set), 47 for a stream obtained for reading only, 66 when a
// record cannot grow. The run-ending form for the calculators is write_items (run_frame.h).
int write_records(Stream& stream, std::span<const Item> items, std::span<const float> values = {});

// Writes a held console prompt without line end and drops it; 0 or an error number as above.
int release_held_prompt();

// What settling the console line left: a refused prompt release, or the errno of the refused
// line feed.
struct Settling {
  int prompt_error = 0;
  int line_feed_errno = 0;
};

// Settles the console line before an interactive read: releases the held prompt, writes an owed
// line feed as a request of its own and clears the marks.
Settling settle_console();

// Finishes a stream at the end of the run: writes an owed line feed, drops a held prompt.
// Returns 0 or the errno of the refused line feed.
int finish_stream(Stream& stream);

// finish_stream for console output. Returns 0 or the errno of the refused line feed, which the
// exit cleanup reports as a close failure.
int finish_console();

}  // namespace dialogue

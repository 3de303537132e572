/*
 * Takes the calculators' replies from one shared reader on standard input. Each read settles the
 * console first, so that a held prompt is out before the program waits, and an error number from
 * the reader ends the run here, so callers need no check of their own.
 */
#include "dialogue/console_input.h"

#include "dialogue/error_number.h"
#include "dialogue/number_input.h"
#include "dialogue/record_output.h"
#include "dialogue/run_frame.h"
#include "dialogue/text_input.h"

namespace dialogue {

LineReader& console_reader() {
  // Opening the reader again would reset its read-ahead and lose lines already taken from the
  // terminal.
  static bool opened = false;
  if (!opened) {
    open_line_reader(console_input, 0);
    opened = true;
  }
  return console_input;
}

void settle_before_read(const LineReader& reader, StreamId stream) {
  // Redirected input settles nothing: the console line discipline then stays as written.
  if (!reader.interactive) return;
  Settling settled = settle_console();
  // When both writes failed, the prompt's failure is the one reported.
  if (settled.prompt_error) fail_output(console_output, settled.prompt_error);
  if (settled.line_feed_errno) fail_severe(write_error, stream, settled.line_feed_errno);
}

void fail_console_read(int error) {
  // For other errors os_error may still hold the errno of an earlier read, so 0 is passed.
  int os_error = error == write_error || error == read_error ? console_reader().os_error : 0;
  fail_severe(error, console_input_id, os_error);
}

void read_number_list(std::span<float* const> targets) {
  LineReader& reader = console_reader();
  settle_before_read(reader, console_input_id);
  if (int err = scan_number_list(reader, targets)) fail_console_read(err);
}

void read_text_field(char* field, std::size_t w) {
  LineReader& reader = console_reader();
  settle_before_read(reader, console_input_id);
  if (int err = take_text_line(reader, field, w)) fail_console_read(err);
}

void read_characters(char* chars, std::size_t n) {
  read_text_field(chars, n);
}

}  // namespace dialogue

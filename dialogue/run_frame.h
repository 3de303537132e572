// The run frame: start, normal end, failure reports, exit cleanup and console events.
#pragma once

#include <cstdint>
#include <span>

#include "dialogue/record_output.h"
#include "dialogue/stream.h"

namespace dialogue {

// Condition values: severity in bits 31-30, error number in bits 15-0.
constexpr std::uint32_t severe(int number) {
  return 0xC0000000u + static_cast<std::uint32_t>(number);
}
constexpr std::uint32_t error_condition(int number) {
  return 0x80000000u + static_cast<std::uint32_t>(number);
}

// Console events the handler knows.
enum class ConsoleEvent { interrupt, break_key, close, other };

// Sets the floating-point environment and installs the console event handler.
void run_start();

// Normal end: the stop record, the exit cleanup, status 0.
[[noreturn]] void run_stop();

// Abnormal end of an input or output operation: the optional operating-system line, then the
// report line for the stream. Returns only for a severity below 3.
void run_fail(std::uint32_t condition, StreamId stream, int os_error = 0);

// run_fail for a severe failure with error number, which never returns.
[[noreturn]] void fail_severe(int number, StreamId stream, int os_error = 0);

// Composes and writes the records of one write; a failure ends the run with its report.
void write_items(Stream& stream, std::span<const Item> items, std::span<const float> values = {});

// Ends the run with the report of a failed write on stream (an error number of write_records).
[[noreturn]] void fail_output(const Stream& stream, int number);

// Writes the report line for condition; severe reports also end the run.
void report_condition(std::uint32_t condition, StreamId stream);

// The exit cleanup (at most once), then the end of the process with status.
[[noreturn]] void run_exit(std::uint32_t status);

// Reacts to a console event: report line, exit cleanup, exit. Returns only for other events.
void on_console_event(ConsoleEvent event);

// Adds a stream to those the exit cleanup closes (the report file, once opened).
void register_report_stream(Stream* stream, bool close_at_end);

// Formats the report line of condition for stream into out (no line end); returns its length.
// Pure: used by the reports and by tests.
int format_report_line(std::uint32_t condition, StreamId stream, const char* event_name, char* out,
                       int room);

}  // namespace dialogue

#include "dialogue/run_frame.h"

#include <fenv.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dialogue/error_number.h"
#include "dialogue/record_output.h"
#include "dialogue/traceback.h"
#include "fields/bytes.h"

namespace dialogue {

namespace {

// The run state. The main thread sets it; the console event handler reads it and may start the
// cleanup itself, so the flags are sig_atomic_t.
struct RunState {
  volatile sig_atomic_t ending = 0;           // the normal end has begun
  volatile sig_atomic_t cleanup_started = 0;  // the exit cleanup runs at most once
  volatile sig_atomic_t in_handler = 0;       // only async-signal-safe calls from here on
  Stream* report = nullptr;                   // the report stream, once opened
  bool report_closes = false;                 // false for standard streams used as report
};
RunState run;

struct CatalogEntry {
  int number;
  int severity;
  const char* text;
};

constexpr CatalogEntry catalog[] = {
    {record_too_long, 3, "input record too long, unit %d, file %s"},
    {end_of_file, 3, "end-of-file during read, unit %d, file %s"},
    {close_error, 3, "CLOSE error, unit %d, file %s"},
    {open_failure, 3, "open failure, unit %d, file %s"},
    {write_error, 3, "error during write, unit %d, file %s"},
    {read_error, 3, "error during read, unit %d, file %s"},
    {no_such_device, 3, "no such device, unit %d, file %s"},
    {name_error, 3, "file name specification error, unit %d, file %s"},
    {read_only_write, 3, "write to READONLY file, unit %d, file %s"},
    {list_syntax, 3, "syntax error in number list, unit %d, file %s"},
    {conversion_error, 3, "input conversion error, unit %d, file %s"},
    {record_overflow, 3, "output statement overflows record, unit %d, file %s"},
    {console_event, 2, "program aborting due to %s event"},
    {access_refused, 3, "access not allowed"},
    {file_not_found, 3, "file not found"},
    {too_many_files, 3, "too many open files"},
};

constexpr const char* tag = "dialogue: ";
constexpr const char* severity_words[] = {"success", "info", "error", "severe"};

void write_stderr(const char* bytes, int n) {
  // Nothing else can be done with a refused report.
  (void)fields::write_all(2, bytes, static_cast<std::size_t>(n));
}

// Severity 3 reports end the run; the handler never reaches one, but a failed close during its
// cleanup could: it then skips the traceback, which is not async-signal-safe.
[[noreturn]] void end_severe(char* report, int used, int room, std::uint32_t condition) {
  if (!run.in_handler) used = append_traceback(report, used, room);
  write_stderr(report, used);
  run_exit(condition);
}

void close_streams() {
  if (finish_console() != 0) fail_severe(close_error, console_output_id);
  if (Stream* report = run.report) {
    run.report = nullptr;
    if (run.report_closes) {
      int err = finish_stream(*report);
      if (::close(report->fd) != 0 || err) fail_severe(close_error, report->id);
    }
  }
}

void signal_handler(int signal) {
  ConsoleEvent event = signal == SIGINT    ? ConsoleEvent::interrupt
                       : signal == SIGQUIT ? ConsoleEvent::break_key
                       : signal == SIGHUP  ? ConsoleEvent::close
                                           : ConsoleEvent::other;
  on_console_event(event);
}

}  // namespace

int format_report_line(std::uint32_t condition, StreamId stream, const char* event_name, char* out,
                       int room) {
  int severity = static_cast<int>(condition >> 30);
  int number = static_cast<int>(condition & 0xFFFF);
  const char* text = "Message not found";
  for (const CatalogEntry& entry : catalog)
    if (entry.number == number) text = entry.text;
  fields::BoundedText line{out, 0, room};
  line.add(tag);
  line.add(severity_words[severity]);
  line.add(" (");
  line.add_number(static_cast<unsigned>(number));
  line.add("): ");
  for (const char* p = text; *p; ++p) {
    if (p[0] == '%' && p[1] == 'd') {
      line.add_number(static_cast<unsigned>(stream.number));
      ++p;
    } else if (p[0] == '%' && p[1] == 's') {
      const char* name = number == console_event ? event_name : stream.name;
      line.add(name ? name : "\"Unknown\"");
      ++p;
    } else {
      line.add(p, 1);
    }
  }
  return line.used;
}

void run_start() {
  fesetround(FE_TONEAREST);
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);

  struct sigaction action {};
  action.sa_handler = signal_handler;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGINT);
  sigaddset(&action.sa_mask, SIGQUIT);
  sigaddset(&action.sa_mask, SIGHUP);
  for (int signal : {SIGINT, SIGQUIT, SIGHUP}) sigaction(signal, &action, nullptr);
  // A closed pipe on standard output is a refused write (error 38), not a silent death.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
}

void run_stop() {
  if (run.ending) std::exit(0);  // a second stop request ends at once, without cleanup
  run.ending = 1;
  if (int err = release_held_prompt()) fail_output(console_output, err);
  static constexpr Item stop[] = {text(" Stop - Program terminated.")};
  write_items(console_output, stop);
  run_exit(0);
}

void report_condition(std::uint32_t condition, StreamId stream) {
  static char report[8192];
  int used = format_report_line(condition, stream, nullptr, report, sizeof report - 1);
  report[used++] = '\n';
  if ((condition >> 30) == 3) end_severe(report, used, sizeof report, condition);
  write_stderr(report, used);
}

void run_fail(std::uint32_t condition, StreamId stream, int os_error) {
  // A report shown on standard error owing its line feed gets it now, so the report starts on a
  // line of its own.
  if (Stream* report = run.report; report && report->fd == 2 && report->owed_line_feed) {
    report->owed_line_feed = false;
    write_stderr("\n", 1);
  }
  if (os_error) {
    static char line[512];
    fields::BoundedText os{line, 0, sizeof line - 1};
    os.add(tag);
    os.add(std::strerror(os_error));
    line[os.used++] = '\n';
    write_stderr(line, os.used);
  }
  report_condition(condition, stream);
}

void fail_output(const Stream& stream, int number) {
  fail_severe(number, stream.id, number == write_error ? stream.os_error : 0);
}

void write_items(Stream& stream, std::span<const Item> items, std::span<const float> values) {
  if (int err = write_records(stream, items, values)) fail_output(stream, err);
}

void fail_severe(int number, StreamId stream, int os_error) {
  run_fail(severe(number), stream, os_error);
  std::abort();  // severe reports do not return
}

void run_exit(std::uint32_t status) {
  if (!run.cleanup_started) {
    run.cleanup_started = 1;
    close_streams();
  }
  if (run.in_handler) ::_exit(static_cast<int>(status));
  std::exit(static_cast<int>(status));
}

void register_report_stream(Stream* stream, bool close_at_end) {
  run.report = stream;
  run.report_closes = close_at_end;
}

void on_console_event(ConsoleEvent event) {
  static constexpr const char* names[] = {"control-C", "control-BREAK", "window-CLOSE"};
  if (event == ConsoleEvent::other) return;
  int index = static_cast<int>(event);
  run.in_handler = 1;
  char line[128];
  int used =
      format_report_line(error_condition(console_event), {}, names[index], line, sizeof line - 1);
  line[used++] = '\n';
  write_stderr(line, used);
  run_exit(static_cast<std::uint32_t>(index));
}

}  // namespace dialogue

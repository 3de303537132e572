#include "dialogue/report_option.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "dialogue/console_input.h"
#include "dialogue/error_number.h"
#include "dialogue/line_reader.h"
#include "dialogue/reply.h"
#include "dialogue/run_frame.h"
#include "fields/bytes.h"
#include "fields/retry.h"

namespace dialogue {

namespace {

constexpr std::size_t name_field_width = 70;
constexpr std::size_t max_name_length = 256;

// The report stream and its name; opened once at start, closed by the exit cleanup.
Stream report_stream;
std::string report_name;
// Set when the report goes through standard output because the name is the file standard
// output writes: both then write one line, so the report takes over the console's owed line
// feed and leaves its own to the console.
bool report_shares_console = false;

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

struct DeviceName {
  const char* name;
  ReportTarget target;
  const char* path;
  bool takes_extension;
};

constexpr DeviceName devices[] = {
    {"CON", ReportTarget::standard_output, nullptr, true},
    {"CONOUT$", ReportTarget::standard_output, nullptr, false},
    {"USER", ReportTarget::standard_output, nullptr, false},
    {"ERR", ReportTarget::standard_error, nullptr, false},
    {"NUL", ReportTarget::discard, nullptr, true},
    {"CONIN$", ReportTarget::standard_input, nullptr, false},
    {"PRN", ReportTarget::device, "/dev/lp0", true},
    {"LPT1", ReportTarget::device, "/dev/lp0", false},
    {"LPT2", ReportTarget::device, "/dev/lp1", false},
    {"LPT3", ReportTarget::device, "/dev/lp2", false},
    {"LPT4", ReportTarget::device, "/dev/lp3", false},
    {"AUX", ReportTarget::device, "/dev/ttyS0", true},
    {"LINE", ReportTarget::device, "/dev/ttyS0", false},
    {"COM1", ReportTarget::device, "/dev/ttyS0", true},
    {"COM2", ReportTarget::device, "/dev/ttyS1", true},
    {"COM3", ReportTarget::device, "/dev/ttyS2", true},
    {"COM4", ReportTarget::device, "/dev/ttyS3", true},
};

// The failure for the errno of the last refused open.
int refused_open(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return file_not_found;
    case EMFILE:
    case ENFILE:
      return too_many_files;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return access_refused;
    case ENXIO:
    case ENODEV:
      return no_such_device;
    case ENAMETOOLONG:
    case EINVAL:
      return name_error;
    default:
      return open_failure;
  }
}

StreamId report_id() {
  return {report_unit, report_name.c_str()};
}

[[noreturn]] void fail_open(int err) {
  int number = refused_open(err);
  fail_severe(number, report_id(), number == open_failure ? err : 0);
}

// Retried on EINTR: an open that waits (a FIFO for its reader, a serial line for its carrier)
// may be interrupted by a signal whose handler returns, and that is no refusal; the console
// events end the run from their handler instead.
int open_name(const char* name, int flags) {
  return fields::retry_on_eintr([&] { return ::open(name, flags | O_CLOEXEC | O_NOCTTY, 0666); });
}

// Opens flags on the name and fills *st; a directory counts as refused even where it opens for
// reading. A file whose kind cannot be told cannot be written safely: a failed fstat ends the
// run.
int try_open(int flags, int* err, struct stat* st) {
  int fd = open_name(report_name.c_str(), flags);
  if (fd < 0) {
    *err = errno;
    return -1;
  }
  if (::fstat(fd, st) != 0) fail_severe(write_error, report_id(), errno);
  if (S_ISDIR(st->st_mode)) {
    ::close(fd);  // opened for reading only and unused: nothing can be lost
    *err = EISDIR;
    return -1;
  }
  return fd;
}

// Whether the name is a FIFO, told before it is opened: opened for reading as well, a FIFO gives
// the program both of its ends, so no reader is waited for and none is seen to leave. A name
// that cannot be looked up for another reason than its absence is refused as its open would be.
// Retried on EINTR, like the open.
bool names_fifo() {
  struct stat st {};
  if (fields::retry_on_eintr([&] { return ::stat(report_name.c_str(), &st); }) == 0)
    return S_ISFIFO(st.st_mode);
  if (errno == ENOENT) return false;  // the open creates it
  fail_open(errno);
}

// Opens the report file by the three attempts, or a FIFO for writing only, so that the open
// waits for a reader. Fills *st and *read_only; ends the run when every attempt is refused.
int open_attempts(struct stat* st, bool* read_only) {
  int err = 0;
  *read_only = false;
  int fd = -1;
  if (names_fifo()) {
    fd = try_open(O_WRONLY, &err, st);
  } else {
    fd = try_open(O_RDWR | O_CREAT, &err, st);
    if (fd < 0) {
      fd = try_open(O_RDONLY, &err, st);
      *read_only = fd >= 0;
    }
    if (fd < 0) fd = try_open(O_WRONLY | O_CREAT, &err, st);
  }
  if (fd < 0) fail_open(err);
  return fd;
}

// Connects the report to a standard stream, which stays open at the end.
void use_standard(int fd, Discipline discipline) {
  report_stream.fd = fd;
  report_stream.discipline = discipline;
  register_report_stream(&report_stream, false);
}

// Whether standard descriptor k has the file st open. A closed standard stream matches nothing,
// even when the report took its number; one that cannot be examined could be the same file, so
// that ends the run.
bool is_standard_file(int k, int fd, const struct stat& st) {
  if (k == fd) return false;
  struct stat standard {};
  if (::fstat(k, &standard) != 0) {
    if (errno == EBADF) return false;
    fail_severe(write_error, report_id(), errno);
  }
  return standard.st_dev == st.st_dev && standard.st_ino == st.st_ino;
}

// A disk file that a standard stream already has open would be written over from offset 0 by a
// description of its own and cut behind the header: the report goes through that stream instead,
// and the file of standard input, which the run is reading, is refused.
bool use_standard_file(int fd, const struct stat& st) {
  int k = 0;
  while (k <= 2 && !is_standard_file(k, fd, st)) ++k;
  if (k > 2) return false;
  ::close(fd);  // nothing was written through it; a failed close loses nothing
  if (k == 0) fail_severe(open_failure, report_id(), EBUSY);
  report_shares_console = k == 1;
  use_standard(k, Discipline::console);
  return true;
}

void open_file() {
  // A NUL inside the name would end it there and open another file. The device names come
  // first: a device drops its extension whatever bytes it holds, and opens no such name.
  if (report_name.find('\0') != std::string::npos) fail_severe(name_error, report_id());
  struct stat st {};
  bool read_only = false;
  int fd = open_attempts(&st, &read_only);
  if (S_ISREG(st.st_mode) && use_standard_file(fd, st)) return;
  report_stream.fd = fd;
  report_stream.read_only = read_only;
  if (S_ISCHR(st.st_mode)) {
    report_stream.discipline = Discipline::console;  // a terminal shows records like the console
  } else {
    report_stream.cut_after_first = S_ISREG(st.st_mode);
  }
  register_report_stream(&report_stream, true);
}

void open_device(const char* path) {
  int fd = open_name(path, O_WRONLY);
  if (fd < 0) fail_severe(no_such_device, report_id());
  report_stream.fd = fd;
  report_stream.discipline = Discipline::console;
  register_report_stream(&report_stream, true);
}

void open_report() {
  report_stream.id = report_id();
  if (report_name.size() > max_name_length) fail_severe(name_error, report_id());
  const char* device = nullptr;
  switch (report_target(report_name, &device)) {
    case ReportTarget::file:
      open_file();
      break;
    case ReportTarget::standard_output:
      use_standard(1, Discipline::console);
      break;
    case ReportTarget::standard_error:
      use_standard(2, Discipline::console);
      break;
    case ReportTarget::discard:
      use_standard(-1, Discipline::discard);
      break;
    case ReportTarget::standard_input:
      use_standard(0, Discipline::console);
      break;
    case ReportTarget::device:
      open_device(device);
      break;
  }
}

// Writes one report write. Sharing the console's line, a record pays the line feed that the
// console owes and owes its own to the console; the console's held prompt stays held. The marks
// are taken from the console before the write, since a refused record carried the owed line
// feed and the exit cleanup must not try it again.
void write_report(std::span<const Item> items, std::span<const float> values = {}) {
  if (!report_shares_console) {
    write_items(report_stream, items, values);
    return;
  }
  report_stream.owed_line_feed = std::exchange(console_output.owed_line_feed, false);
  report_stream.open_prompt = std::exchange(console_output.open_prompt, false);
  write_items(report_stream, items, values);
  console_output.owed_line_feed = report_stream.owed_line_feed;
  console_output.open_prompt = report_stream.open_prompt;
}

// Asks on standard output until a name that is not blank is typed.
void prompt_for_name() {
  static constexpr char prompt[] =
      "File name missing or blank - please enter file name\r\nUNIT 66? ";
  constexpr StreamId unknown{report_unit, nullptr};
  for (;;) {
    if (int err = fields::write_all(1, prompt, sizeof prompt - 1))
      fail_severe(write_error, console_output_id, err);
    std::string_view line;
    LineReader& reader = console_reader();
    settle_before_read(reader, unknown);
    if (int err = read_line(reader, &line))
      fail_severe(err, unknown, err == read_error ? reader.os_error : 0);
    std::string_view name = trim_report_name(line);
    if (!name.empty()) {
      report_name.assign(name);
      return;
    }
  }
}

void take_name(const char* first_argument) {
  static constexpr Item ask[] = {text(" Enter file "), stay_on_line()};
  write_items(console_output, ask);
  char field[name_field_width];
  std::memset(field, ' ', sizeof field);
  read_text_field(field, sizeof field);
  std::string_view name = trim_report_name({field, sizeof field});
  if (name.empty() && first_argument) name = trim_report_name(first_argument);
  if (!name.empty()) {
    report_name.assign(name);
    return;
  }
  prompt_for_name();
}

}  // namespace

std::string_view trim_report_name(std::string_view name) {
  std::size_t begin = 0;
  while (begin < name.size() && name[begin] == ' ') ++begin;
  std::size_t end = name.size();
  while (end > begin && (name[end - 1] == ' ' || name[end - 1] == '\0')) --end;
  return name.substr(begin, end - begin);
}

ReportTarget report_target(std::string_view name, const char** device) {
  if (name.find('/') != std::string_view::npos) return ReportTarget::file;
  std::size_t dot = name.rfind('.');
  bool extension = dot != std::string_view::npos && dot + 1 < name.size();
  std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
  for (const DeviceName& entry : devices) {
    if (!same_name(base, entry.name)) continue;
    if (extension && !entry.takes_extension) return ReportTarget::file;
    *device = entry.path;
    return entry.target;
  }
  return ReportTarget::file;
}

int report_question(std::string_view console_title, std::span<const Item> header,
                    const char* first_argument) {
  const Item question[] = {text(console_title), record_break(), text(" Generate output file? "),
                           stay_on_line()};
  write_items(console_output, question);
  if (NYES() != 1) return 0;
  take_name(first_argument);
  open_report();
  write_report(header);
  return 1;
}

void report_copy(int report, std::span<const Item> items, std::span<const float> values) {
  if (report == 1) write_report(items, values);
}

}  // namespace dialogue

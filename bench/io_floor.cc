// The floor that the programs' I/O allows: reads standard input one byte per read(2), as the
// programs read redirected input, and for each line writes the given number of 41-byte records to
// standard output and to descriptor 3 (the report file), one write(2) each, computing nothing.
//
//   io_floor CONSOLE_RECORDS REPORT_RECORDS <input >/dev/null 3>report
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool write_records(int fd, int count, const char* record, std::size_t size) {
  for (int i = 0; i < count; ++i)
    if (::write(fd, record, size) != static_cast<ssize_t>(size)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: io_floor CONSOLE_RECORDS REPORT_RECORDS\n");
    return 2;
  }
  int console = std::atoi(argv[1]);
  int report = std::atoi(argv[2]);
  char record[41];
  std::memset(record, ' ', sizeof record);
  record[sizeof record - 1] = '\r';
  char byte;
  for (;;) {
    ssize_t got = ::read(0, &byte, 1);
    if (got < 0) return 1;
    if (got == 0) return 0;
    if (byte != '\n') continue;
    if (!write_records(1, console, record, sizeof record)) return 1;
    if (!write_records(3, report, record, sizeof record)) return 1;
  }
}

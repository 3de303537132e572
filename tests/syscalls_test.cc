// What a run asks of the system, traced with strace: one read per input byte (a line on a
// terminal) and one write per record for each input set, nothing else per set, and nothing
// loaded at start that a run does not use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "strace.h"

namespace e2e {
namespace {

const std::string beamtrio = BEAMTRIO_PATH;
const std::string beamnull = BEAMNULL_PATH;

// One traced system call: its name, the descriptor it names first, the size it asked for (read
// and write only), and the rest of the line for messages.
struct call {
  std::string name;
  int fd = -1;
  long size = -1;
  std::string line;
};

call parse_call(const std::string& line) {
  call c;
  c.line = line;
  std::size_t open = line.find('(');
  c.name = line.substr(0, open);
  if (open == std::string::npos) return c;
  c.fd = std::atoi(line.c_str() + open + 1);
  if (c.name == "read" || c.name == "write") {
    std::size_t close = line.rfind(')', line.rfind(" = "));
    std::size_t comma = line.rfind(", ", close);
    if (close != std::string::npos && comma != std::string::npos)
      c.size = std::atol(line.c_str() + comma + 2);
  }
  return c;
}

struct trace {
  std::vector<call> calls;
  run_result run;
};

// Runs program under strace with the given input; the trace holds every call of the program.
trace traced_run(const std::string& strace, const std::string& program, input_kind kind,
                 const std::string& input) {
  temp_dir dir;
  std::string log = dir.file("trace");
  run_options options;
  options.args = {"-qq", "-o", log, program};
  options.stdin_kind = kind;
  options.input = input;
  options.cwd = dir.path;
  // LeakSanitizer cannot run under ptrace; in other builds the variable is ignored.
  options.env = {{"ASAN_OPTIONS", "detect_leaks=0"}};
  trace t;
  t.run = run(strace, options);
  std::stringstream lines(read_file(log));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '+' || line[0] == '-') continue;  // exits and signals
    t.calls.push_back(parse_call(line));
  }
  return t;
}

// Calls counted by name, reads and writes also by descriptor ("write 3").
std::map<std::string, long> tally(const trace& t) {
  std::map<std::string, long> counts;
  for (const call& c : t.calls) {
    bool io = c.name == "read" || c.name == "write";
    ++counts[io ? c.name + " " + std::to_string(c.fd) : c.name];
  }
  return counts;
}

// The descriptor that the report file report.txt was opened on, or -1.
int report_fd(const trace& t) {
  for (const call& c : t.calls) {
    if (c.name.starts_with("open") && c.line.find("\"report.txt\"") != std::string::npos) {
      std::size_t result = c.line.rfind("= ");
      return std::atoi(c.line.c_str() + result + 2);
    }
  }
  return -1;
}

class Syscalls : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!strace_unusable().empty())
      GTEST_SKIP() << strace_unusable() << "; the system call budget is not checked";
  }
  const std::string& strace_ = strace_path;
};

struct budget_case {
  const char* name;
  const std::string* program;
  input_kind kind;
  bool report;
  const char* set;      // the lines of one input set
  long console_writes;  // records on standard output per input set
  long report_writes;   // records in the report file per input set
};
void PrintTo(const budget_case& c, std::ostream* os) {
  *os << c.name;
}

// On a pipe the held prompt goes out with the first result record; on a terminal it goes out
// on its own before the read. A set of beamnull ends with an empty record.
const budget_case budget_cases[] = {
    {"beamtrio_pipe", &beamtrio, input_kind::pipe, false, "90 90 3\n", 3, 0},
    {"beamtrio_pipe_no_cos_n", &beamtrio, input_kind::pipe, false, "200, 90, 3\n", 2, 0},
    {"beamtrio_pipe_report", &beamtrio, input_kind::pipe, true, "90 90 3\n", 3, 4},
    {"beamtrio_pipe_set_over_two_lines", &beamtrio, input_kind::pipe, true, "90\n2*90\n", 3, 4},
    {"beamtrio_pty", &beamtrio, input_kind::pty, false, "90 90 3\n", 4, 0},
    {"beamtrio_pty_report_set_over_two_lines", &beamtrio, input_kind::pty, true, "90\n90 3\n", 4,
     4},
    {"beamnull_pipe", &beamnull, input_kind::pipe, false, "90 60 10\n", 2, 0},
    {"beamnull_pipe_report", &beamnull, input_kind::pipe, true, "90 60 10\n", 2, 3},
    {"beamnull_pty_report", &beamnull, input_kind::pty, true, "90 60 10\n", 3, 3},
};

class SyscallBudget : public Syscalls, public ::testing::WithParamInterface<budget_case> {
 protected:
  std::string input(int sets) const {
    std::string text = GetParam().report ? "y\nreport.txt\n" : "n\n";
    for (int i = 0; i < sets; ++i) text += GetParam().set;
    return text + "0 0 0\n";
  }
};

long lines_in(const std::string& text) {
  long n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// Redirected input is read a byte per request, all of it and no more; a terminal a line per
// request.
TEST_P(SyscallBudget, ReadsEachByteOrLineOnce) {
  const budget_case& c = GetParam();
  std::string typed = input(5);
  trace t = traced_run(strace_, *c.program, c.kind, typed);
  ASSERT_EQ(status_text(t.run), "exit 0") << t.run.err;
  long reads = 0;
  for (const call& call : t.calls) {
    if (call.name != "read" || call.fd != 0) continue;
    ++reads;
    if (c.kind == input_kind::pipe) {
      EXPECT_EQ(call.size, 1) << call.line;
    }
  }
  long expected = c.kind == input_kind::pipe ? static_cast<long>(typed.size()) : lines_in(typed);
  EXPECT_EQ(reads, expected);
}

// Twice the input sets cost exactly the extra reads and one write per extra record: no other
// call (fstat, lseek, ioctl, brk, mmap, ...) is made per set.
TEST_P(SyscallBudget, EachInputSetCostsOnlyItsReadsAndWrites) {
  const budget_case& c = GetParam();
  constexpr int n = 8;
  trace once = traced_run(strace_, *c.program, c.kind, input(n));
  trace twice = traced_run(strace_, *c.program, c.kind, input(2 * n));
  ASSERT_EQ(status_text(once.run), "exit 0") << once.run.err;
  ASSERT_EQ(status_text(twice.run), "exit 0") << twice.run.err;

  std::string set = c.set;
  std::map<std::string, long> expected;
  expected["read 0"] =
      n * (c.kind == input_kind::pipe ? static_cast<long>(set.size()) : lines_in(set));
  expected["write 1"] = n * c.console_writes;
  int fd = report_fd(twice);
  if (c.report) {
    ASSERT_EQ(report_fd(once), fd);
    ASSERT_GE(fd, 0) << "report.txt was not opened";
    expected["write " + std::to_string(fd)] = n * c.report_writes;
  }

  std::map<std::string, long> difference = tally(twice);
  for (const auto& [name, count] : tally(once)) difference[name] -= count;
  std::erase_if(difference, [](const auto& entry) { return entry.second == 0; });
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer runtime maps and unmaps memory for itself whenever its allocator needs to.
  for (const char* name : {"mmap", "munmap", "madvise", "mprotect"}) difference.erase(name);
#endif
  EXPECT_EQ(difference, expected);
}

INSTANTIATE_TEST_SUITE_P(, SyscallBudget, ::testing::ValuesIn(budget_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The file names (without directory) of the shared objects that a run opened.
std::vector<std::string> opened_libraries(const trace& t) {
  std::vector<std::string> names;
  for (const call& c : t.calls) {
    if (!c.name.starts_with("open") || c.line.find(" = -1 ") != std::string::npos) continue;
    std::size_t open_quote = c.line.find('"');
    std::size_t close_quote = c.line.find('"', open_quote + 1);
    if (close_quote == std::string::npos) continue;
    std::string path = c.line.substr(open_quote + 1, close_quote - open_quote - 1);
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.find(".so") != std::string::npos) names.push_back(name);
  }
  return names;
}

// A run that ends at its first prompt loads the C library and the math library and nothing
// else: the C++ runtime is linked in, and the unwinder that a traceback needs is left until a
// report asks for it. Before the title nothing is read or written.
TEST_F(Syscalls, ARunEndingAtTheFirstPromptLoadsOnlyLibcAndLibm) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a sanitizer build loads its runtimes at start";
#endif
  for (const std::string* program : {&beamtrio, &beamnull}) {
    trace t = traced_run(strace_, *program, input_kind::pipe, "n\n0 0 0\n");
    ASSERT_EQ(status_text(t.run), "exit 0") << t.run.err;
    for (const std::string& name : opened_libraries(t)) {
      EXPECT_TRUE(name.starts_with("libc.so") || name.starts_with("libm.so") ||
                  name == "ld.so.cache")
          << *program << " opened " << name;
    }
    for (const call& c : t.calls) {
      if ((c.name == "read" || c.name == "write" || c.name == "ioctl") &&
          (c.fd == 0 || c.fd == 1)) {
        EXPECT_EQ(c.name + " " + std::to_string(c.fd), "write 1")
            << "first console call: " << c.line;
        break;
      }
    }
  }
}

}  // namespace
}  // namespace e2e

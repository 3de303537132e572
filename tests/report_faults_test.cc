// The report file against adversarial names and injected faults: a FIFO, names that reach the
// program's own standard streams, lookups and opens refused or interrupted, and NUL bytes inside
// a typed name. Each case shows the exit status, the failure report and the exact bytes of
// every file involved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "beamtrio_console.h"
#include "failure_report.h"
#include "harness.h"
#include "input_kinds.h"
#include "strace.h"

namespace e2e::beamtrio {
namespace {

// ---- What a run with a report writes

const std::string report_header =
    "\r\n Widebeam directivity from beamwidths\r\n\r\n Supplement to Quellmark by Dorvenne\r\n\r\n";
const std::string echo_90_90_3 = " E-, H-plane beamwidths:    90.00   90.00 Level (dB):    3.00";
const std::string echo_60_60_10 = " E-, H-plane beamwidths:    60.00   60.00 Level (dB):   10.00";
const std::string cardioid = " Cardiod pattern directivity:    ";
const std::string gaussian = " Gaussian beam directivity:      ";
const std::string cos_n = " Cos**N pattern directivity:     ";

// The report records of one set in the file: the echo, then the three results.
std::string file_records(const std::string& echo, const estimates& e) {
  return echo + "\r\n" + cardioid + e.cardioid + "\r\n" + gaussian + e.gaussian + "\r\n" + cos_n +
         e.cos_n + "\r\n";
}

std::string repeated(const std::string& text, size_t times) {
  std::string all;
  for (size_t i = 0; i < times; ++i) all += text;
  return all;
}

// Standard output of a run that answers yes, names the report and enters 90 90 3 `passes`
// times; then either the stop, or a failure at the next prompt.
std::string shown_with_report(input_kind kind, size_t passes, bool stopped) {
  std::string out = title + "\r\n" + question;
  if (kind == input_kind::pty) {
    out += "Enter file ";
    for (size_t i = 0; i < passes; ++i) out += prompt + result_records(e90_90_3) + "\n";
    return out + prompt + (stopped ? stop_text + "\r\n" : "");
  }
  out += " Enter file  " + prompt + " " + result_records(e90_90_3);
  for (size_t i = 1; i < passes; ++i) out += "\n" + prompt + " " + result_records(e90_90_3);
  return out + "\n" + (stopped ? prompt + " " + stop_text + "\r\n" : "");
}

// Runs beamtrio in dir from a bash script, which finds the program in $0.
run_result run_script(const temp_dir& dir, const std::string& script, input_kind kind,
                      const std::string& input) {
  run_options options;
  options.args = {"-c", script, program};
  options.stdin_kind = kind;
  options.input = input;
  options.cwd = dir.path;
  options.timeout = std::chrono::seconds(10);
  return run("/bin/bash", options);
}

// LeakSanitizer cannot work under ptrace; elsewhere the variable is unused.

// ---- A FIFO as the report file

// Reads the FIFO in a process of its own, as another program would: it opens the FIFO once
// `delay` has passed, which waits for the writer, and keeps everything up to the end of the file
// in `into`. The alarm ends it when no writer ever comes.
pid_t start_reader(const std::string& fifo, const std::string& into,
                   std::chrono::milliseconds delay) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::alarm(10);
  ::usleep(static_cast<useconds_t>(delay.count() * 1000));
  int in = ::open(fifo.c_str(), O_RDONLY);
  int out = ::open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) ::_exit(2);
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(n == 0 ? 0 : 3);
    if (::write(out, buffer, static_cast<size_t>(n)) != n) ::_exit(4);
  }
}

// "exit 0", or how the reader ended otherwise.
std::string reader_status(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  return "signal " + std::to_string(WTERMSIG(status));
}

class ReportFifo : public ::testing::TestWithParam<size_t> {};

// The reader comes late, long after the program has asked for the name: the open waits for it,
// and every record reaches it, also beyond what the pipe holds (400 sets are over 64 KiB).
TEST_P(ReportFifo, WaitsForAReaderThatGetsEveryRecord) {
  const size_t passes = GetParam();
  temp_dir dir;
  ASSERT_EQ(::mkfifo(dir.file("r.fifo").c_str(), 0644), 0);
  pid_t reader = start_reader(dir.file("r.fifo"), dir.file("got"), std::chrono::milliseconds(300));
  ASSERT_GT(reader, 0);
  run_options options;
  options.input = "y\nr.fifo\n" + repeated("90 90 3\n", passes) + "0 0 0\n";
  options.cwd = dir.path;
  run_result r = run(program, options);
  EXPECT_EQ(reader_status(reader), "exit 0");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.err), "");
  EXPECT_EQ(visible(r.out), visible(shown_with_report(input_kind::pipe, passes, true)));
  const std::string got = read_file(dir.file("got"));
  EXPECT_EQ(got.size(),
            report_header.size() + passes * file_records(echo_90_90_3, e90_90_3).size());
  EXPECT_TRUE(got == report_header + repeated(file_records(echo_90_90_3, e90_90_3), passes))
      << visible(got.substr(0, 400));
  struct stat st {};
  EXPECT_TRUE(::stat(dir.file("r.fifo").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

INSTANTIATE_TEST_SUITE_P(, ReportFifo, ::testing::Values(3, 400),
                         [](const auto& info) { return std::to_string(info.param) + "_sets"; });

// The reader takes the header and the first set, and leaves while the program waits for the
// next set; the echo of that set is refused at once.
TEST(ReportFifoReader, ThatLeavesGivesError38AtTheNextWrite) {
  temp_dir dir;
  const std::string first = report_header + file_records(echo_90_90_3, e90_90_3);
  const std::string script =
      "mkfifo in r.fifo; \"$0\" <in & exec 3>in; printf 'y\\nr.fifo\\n90 90 3\\n' >&3;"
      "exec 4<r.fifo; head -c " +
      std::to_string(first.size()) +
      " <&4 >got; exec 4<&-;"
      "start=$(date +%s%N); printf '60 60 10\\n' >&3; wait $!; status=$?;"
      "echo $(( ($(date +%s%N) - start) / 1000000 )) >ms; exit $status";
  run_result r = run_script(dir, script, input_kind::pipe, "");
  EXPECT_EQ(status_text(r), "exit 38");
  EXPECT_TRUE(
      is_severe_report(r.err, {"dialogue: " + std::string(std::strerror(EPIPE)),
                               "dialogue: severe (38): error during write, unit 66, file r.fifo"}));
  EXPECT_EQ(visible(r.out), visible(shown_with_report(input_kind::pipe, 1, false)));
  EXPECT_EQ(visible(read_file(dir.file("got"))), visible(first));
  EXPECT_LT(std::atoi(read_file(dir.file("ms")).c_str()), 1000) << "ms from the set to the end";
}

// ---- Names that reach the program's own standard streams

// A record of a report shown like the console's records: without its leading blank, and ended
// by CR and the LF that whatever follows pays.
std::string shown(const std::string& record) {
  return record.substr(1) + "\r\n";
}

// One set in the file shared by standard output and the report: the echo, the console's first
// result (opened by `opening`), the second, their copies, the Cos**N result and its copy.
std::string shared_set(const std::string& echo, const estimates& e, const std::string& opening) {
  const std::string first = cardioid + e.cardioid, second = gaussian + e.gaussian;
  const std::string third = cos_n + e.cos_n;
  return shown(echo) + opening + shown(first) + shown(second) + shown(first) + shown(second) +
         shown(third) + shown(third);
}

// The file that standard output and the report share after the sets 90 90 3 and 60 60 10: one
// line state, so every record, the console's and the report's, stands on a line of its own. On
// redirected input the held prompts open the console's next record; at a terminal the
// operator's Enter ends the prompt's line, and the record after it stays there.
std::string shared_output(input_kind kind) {
  const std::string header = shown(" ") + shown(" Widebeam directivity from beamwidths") +
                             shown(" ") + shown(" Supplement to Quellmark by Dorvenne") +
                             shown(" ");
  if (kind == input_kind::pty) {
    return title + "\r\n" + question + "Enter file " + header + prompt +
           shared_set(echo_90_90_3, e90_90_3, "") + prompt +
           shared_set(echo_60_60_10, e60_60_10, "") + prompt + stop_text + "\r\n";
  }
  return title + "\r\n" + header +
         shared_set(echo_90_90_3, e90_90_3, question + " Enter file  " + prompt + " ") +
         shared_set(echo_60_60_10, e60_60_10, prompt + " ") + prompt + " " + stop_text + "\r\n";
}

struct same_file_case {
  const char* label;
  std::string name;
  std::string redirection;  // of standard output, in bash
  std::string before;       // o.txt before the run
};
void PrintTo(const same_file_case& c, std::ostream* os) {
  *os << c.label;
}

const same_file_case standard_output_cases[] = {
    {"dev_stdout", "/dev/stdout", ">", ""},
    {"proc_fd_1", "/proc/self/fd/1", ">", ""},
    {"own_name", "o.txt", ">", ""},
    {"hard_link", "link.txt", ">", ""},
    // Appended to: the older contents stay, since the report is never cut.
    {"appended", "o.txt", ">>", "older contents\n"},
};

class ReportStandardOutput
    : public ::testing::TestWithParam<std::tuple<same_file_case, input_kind>> {};

// Standard output redirected to a file that the report also names: the report is written
// through standard output, and the file holds every record of both, none written over.
TEST_P(ReportStandardOutput, SharesTheFileAndItsLine) {
  const auto& [c, kind] = GetParam();
  temp_dir dir;
  write_file(dir.file("o.txt"), c.before);
  ASSERT_EQ(::link(dir.file("o.txt").c_str(), dir.file("link.txt").c_str()), 0);
  run_result r = run_script(dir, "exec \"$0\" " + c.redirection + "o.txt", kind,
                            "y\n" + c.name + "\n90 90 3\n60 60 10\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.err), "");
  EXPECT_EQ(visible(r.out), "");
  EXPECT_EQ(visible(read_file(dir.file("o.txt"))), visible(c.before + shared_output(kind)));
  EXPECT_EQ(entries(dir), (std::vector<std::string>{"link.txt", "o.txt"}));
}

INSTANTIATE_TEST_SUITE_P(, ReportStandardOutput,
                         ::testing::Combine(::testing::ValuesIn(standard_output_cases), both_kinds),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).label) + "_" +
                                  kind_name(std::get<1>(info.param));
                         });

class ReportStandardError : public ::testing::TestWithParam<std::tuple<std::string, input_kind>> {
};

// Standard error redirected to a file that the report also names: the report is shown there
// like the console's records, and the failure report follows it on a line of its own.
TEST_P(ReportStandardError, KeepsTheReportAndTheFailureReport) {
  const auto& [name, kind] = GetParam();
  temp_dir dir;
  run_result r = run_script(dir, "exec \"$0\" 2>e.txt", kind, "y\n" + name + "\n90 90 3\nabc\n");
  EXPECT_EQ(status_text(r), "exit 59");
  EXPECT_EQ(visible(r.err), "");
  EXPECT_EQ(visible(r.out), visible(shown_with_report(kind, 1, false)));
  // A stream of its own under the console discipline: its first record starts clear.
  const std::string report =
      "\r\nWidebeam directivity from beamwidths\r\n\r\n"
      "Supplement to Quellmark by Dorvenne\r\n\r\n" +
      shown(echo_90_90_3) + shown(cardioid + e90_90_3.cardioid) +
      shown(gaussian + e90_90_3.gaussian) + shown(cos_n + e90_90_3.cos_n);
  const std::string err = read_file(dir.file("e.txt"));
  ASSERT_EQ(visible(err.substr(0, report.size())), visible(report));
  EXPECT_TRUE(is_severe_report(
      err.substr(report.size()),
      {"dialogue: severe (59): syntax error in number list, unit 5, file CONIN$"}));
  EXPECT_EQ(entries(dir), std::vector<std::string>{"e.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    , ReportStandardError,
    ::testing::Combine(::testing::Values("/dev/stderr", "/proc/self/fd/2", "e.txt"), both_kinds),
    [](const auto& info) {
      std::string name = std::get<0>(info.param);
      std::replace_if(
          name.begin(), name.end(),
          [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name + "_" + kind_name(std::get<1>(info.param));
    });

class ReportStandardInput : public ::testing::TestWithParam<std::string> {};

// Standard input read from the file that the report names: refused, and the file unchanged.
TEST_P(ReportStandardInput, IsRefusedAndLeftUnchanged) {
  const std::string& name = GetParam();
  temp_dir dir;
  const std::string input = "y\n" + name + "\n90 90 3\n0 0 0\n";
  write_file(dir.file("in.txt"), input);
  run_result r = run_script(dir, "exec \"$0\" <in.txt", input_kind::pipe, "");
  EXPECT_EQ(status_text(r), "exit 30");
  EXPECT_EQ(visible(r.out), visible(title + "\r\n"));
  EXPECT_TRUE(
      is_severe_report(r.err, {"dialogue: " + std::string(std::strerror(EBUSY)),
                               "dialogue: severe (30): open failure, unit 66, file " + name}));
  EXPECT_EQ(visible(read_file(dir.file("in.txt"))), visible(input));
  EXPECT_EQ(entries(dir), std::vector<std::string>{"in.txt"});
}

INSTANTIATE_TEST_SUITE_P(, ReportStandardInput,
                         ::testing::Values("in.txt", "/dev/stdin", "/proc/self/fd/0"),
                         [](const auto& info) { return std::to_string(info.index); });

// With standard error closed the report takes descriptor 2: that is no standard stream, and the
// report is an ordinary file.
TEST(ReportClosedStandardError, MatchesNothing) {
  temp_dir dir;
  run_result r =
      run_script(dir, "exec \"$0\" 2>&-", input_kind::pipe, "y\nr.txt\n90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(shown_with_report(input_kind::pipe, 1, true)));
  EXPECT_EQ(visible(read_file(dir.file("r.txt"))),
            visible(report_header + file_records(echo_90_90_3, e90_90_3)));
}

// ---- Lookups, fstat and opens refused or interrupted, through strace

class ReportTraced : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!strace_unusable().empty()) GTEST_SKIP() << strace_unusable();
    run_result probe = refusing(dir.file("probe"), "openat", "error=EBUSY", "n\n0 0 0\n");
    if (status_text(probe) != "exit 0") {
      GTEST_SKIP() << "strace cannot trace here (" << status_text(probe) << "): " << probe.err;
    }
  }
  run_result refusing(const std::string& path, const std::string& call, const std::string& inject,
                      const std::string& input, run_options options = {}) {
    options.input = input;
    options.cwd = dir.path;
    options.env = {no_leak_check};
    return run_refusing(program, path, call, inject, options);
  }
  temp_dir dir;
};

// The n-th newfstatat on the report's path (or on a descriptor open on it) refused: the lookup
// before the open, the fstat of the opened file, and, when standard output writes the same file,
// the fstat of standard output. Each ends the run before anything is written to the file, so an
// older, longer file keeps its contents and never a stale tail behind a new report.
TEST_F(ReportTraced, FstatRefusedEndsTheRunWithTheFileUnchanged) {
  const std::string older = std::string(500, 'x') + "\n";
  struct {
    const char* label;
    int when;
    bool standard_output;  // the report names the file that standard output writes
    int number;
    const char* text;  // of the report line, after the system's text
  } cases[] = {
      {"lookup", 1, false, 30, "open failure"},
      {"opened_file", 2, false, 38, "error during write"},
      {"shared_lookup", 1, true, 30, "open failure"},
      {"shared_opened_file", 2, true, 38, "error during write"},
      {"standard_output", 3, true, 38, "error during write"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = dir.file("rep.txt");
    write_file(path, c.standard_output ? "" : older);
    run_options options;
    if (c.standard_output) {
      options.stdout_kind = output_kind::path;
      options.stdout_path = path;
    }
    run_result r = refusing(path, "newfstatat", "error=EIO:when=" + std::to_string(c.when),
                            "y\n\n90 90 3\n0 0 0\n", options);
    const std::string number = std::to_string(c.number);
    EXPECT_EQ(status_text(r), "exit " + number);
    EXPECT_TRUE(is_severe_report(
        program_err(r.err),
        {"dialogue: " + std::string(std::strerror(EIO)),
         "dialogue: severe (" + number + "): " + c.text + ", unit 66, file " + path}));
    // Nothing of the report: standard output has its title, the file its older contents.
    EXPECT_EQ(visible(read_file(path)), visible(c.standard_output ? title + "\r\n" : older));
    std::remove(path.c_str());
  }
}

// An open interrupted by a signal is tried again: the report is written as without the signal.
TEST_F(ReportTraced, InterruptedOpenIsTriedAgain) {
  for (const char* when : {"1", "1..3"}) {
    SCOPED_TRACE(when);
    const std::string path = dir.file("rep.txt");
    write_file(path, std::string(500, 'x'));
    run_result r =
        refusing(path, "openat", std::string("error=EINTR:when=") + when, "y\n\n90 90 3\n0 0 0\n");
    EXPECT_EQ(status_text(r), "exit 0");
    EXPECT_EQ(visible(program_err(r.err)), "");
    EXPECT_EQ(visible(read_file(path)),
              visible(report_header + file_records(echo_90_90_3, e90_90_3)));
  }
}

// ---- NUL bytes in a typed name

enum class nul_outcome { name_error, file, discarded };

struct nul_case {
  const char* label;
  std::string typed;  // the name line, or the answer at the blank-name prompt after an empty one
  nul_outcome outcome;
  std::string file;   // for nul_outcome::file: the file written
  std::string shown;  // for nul_outcome::name_error: the name in the report, up to its first NUL
};
void PrintTo(const nul_case& c, std::ostream* os) {
  *os << c.label;
}

constexpr nul_outcome name_error = nul_outcome::name_error;

const nul_case nul_cases[] = {
    {"inside", std::string("a\0b.txt", 7), name_error, "", "a"},
    {"first", std::string("\0a.txt", 6), name_error, "", ""},
    {"before_blanks", std::string("a\0 b", 5), name_error, "", "a"},
    {"at_the_blank_name_prompt", std::string("\n  a\0b.txt", 10), name_error, "", "a"},
    // Trailing NULs and blanks are trimmed: no NUL is left inside.
    {"trailing", std::string("a.txt\0 \0\0", 9), nul_outcome::file, "a.txt", ""},
    // The device names come first: NUL drops its extension, whatever bytes it holds.
    {"device_extension", std::string("NUL.\0x", 6), nul_outcome::discarded, "", ""},
    {"device_extension_lower_case", std::string("nul.x\0y", 8), nul_outcome::discarded, "", ""},
    {"device_extension_at_the_prompt", std::string("\nNUL.\0x", 7), nul_outcome::discarded, "", ""},
    // A name that is no device is a file, and its NUL the name error.
    {"before_the_last_dot", std::string("NUL.\0x.txt", 10), name_error, "", "NUL."},
    {"extension_of_a_file", std::string("ERR.\0x", 6), name_error, "", "ERR."},
    {"directory_part", std::string("sub/NUL.\0x", 10), name_error, "", "sub/NUL."},
};

class ReportNulName : public ::testing::TestWithParam<std::tuple<nul_case, input_kind>> {};

TEST_P(ReportNulName, InsideIsANameError) {
  const auto& [c, kind] = GetParam();
  temp_dir dir;
  run_options options;
  options.stdin_kind = kind;
  options.input = "y\n" + c.typed + "\n90 90 3\n0 0 0\n";
  options.cwd = dir.path;
  run_result r = run(program, options);
  if (c.outcome != name_error) {
    // The blank-name prompt goes straight to standard output, ahead of what the console holds.
    std::string out = shown_with_report(kind, 1, true);
    if (c.typed[0] == '\n') {
      const std::string before = kind == input_kind::pty ? "Enter file " : title + "\r";
      out.insert(out.find(before) + before.size(),
                 "File name missing or blank - please enter file name\r\nUNIT 66? ");
    }
    EXPECT_EQ(status_text(r), "exit 0");
    EXPECT_EQ(visible(r.out), visible(out));
    EXPECT_EQ(visible(r.err), "");
    if (c.outcome == nul_outcome::discarded) {
      EXPECT_EQ(entries(dir), std::vector<std::string>{});
      return;
    }
    EXPECT_EQ(entries(dir), std::vector<std::string>{c.file});
    EXPECT_EQ(visible(read_file(dir.file(c.file))),
              visible(report_header + file_records(echo_90_90_3, e90_90_3)));
    return;
  }
  EXPECT_EQ(status_text(r), "exit 43");
  // The blank-name prompt goes straight to standard output, outside the console's line.
  const std::string straight =
      c.typed[0] == '\n' ? "File name missing or blank - please enter file name\r\nUNIT 66? " : "";
  EXPECT_EQ(visible(r.out),
            visible(title + "\r" +
                    (kind == input_kind::pty ? "\n" + question + "Enter file " + straight
                                             : straight + "\n")));
  EXPECT_TRUE(is_severe_report(
      r.err, {"dialogue: severe (43): file name specification error, unit 66, file " + c.shown}));
  EXPECT_EQ(entries(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(, ReportNulName,
                         ::testing::Combine(::testing::ValuesIn(nul_cases), both_kinds),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).label) + "_" +
                                  kind_name(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace e2e::beamtrio

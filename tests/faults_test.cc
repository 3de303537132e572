// Faults end to end: standard output that refuses records, a report file whose disk fills up at
// any write, no descriptor left for the report, lines of megabytes, input that ends inside quoted
// text, and console events at random moments of a long run. Whatever happens, the exit status is
// the fault's, the report file holds whole records with nothing lost that was written before,
// and no process stays behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "beamnull_console.h"
#include "beamtrio_console.h"
#include "failure_report.h"
#include "harness.h"
#include "input_kinds.h"
#include "strace.h"

namespace e2e::beamtrio {
namespace {

const std::string end_of_file_report =
    "dialogue: severe (24): end-of-file during read, unit 5, file CONIN$";
const std::string console_write_report =
    "dialogue: severe (38): error during write, unit 6, file CONOUT$";
const std::string report_write_report =
    "dialogue: severe (38): error during write, unit 66, file out.txt";

// ---- What a beamtrio run with the report file out.txt writes

const std::string report_header =
    "\r\n Widebeam directivity from beamwidths\r\n\r\n Supplement to Quellmark by Dorvenne\r\n\r\n";
const std::string report_90_90_3 =
    " E-, H-plane beamwidths:    90.00   90.00 Level (dB):    3.00\r\n"
    " Cardiod pattern directivity:       7.29\r\n"
    " Gaussian beam directivity:         7.09\r\n"
    " Cos**N pattern directivity:        7.77\r\n";

std::string repeated(const std::string& text, size_t times) {
  std::string all;
  for (size_t i = 0; i < times; ++i) all += text;
  return all;
}

// Standard output of a redirected run that answers yes and names the report, then enters
// 90 90 3 `passes` times: the held question, name question and prompt open the first result.
std::string piped_with_report(size_t passes) {
  std::string out =
      title + "\r\n" + question + " Enter file  " + prompt + " " + result_records(e90_90_3);
  for (size_t i = 1; i < passes; ++i) out += "\n" + prompt + " " + result_records(e90_90_3);
  return out;
}

// How many records (each ended by `end`) text holds, and whether nothing follows the last one.
size_t count_records(const std::string& text, const std::string& end, bool* whole) {
  size_t count = 0, at = 0;
  for (size_t next; (next = text.find(end, at)) != std::string::npos; at = next + end.size())
    ++count;
  *whole = at == text.size();
  return count;
}

// Standard error without the notes that a sanitizer runtime adds when it cannot open the files
// it reads for itself (as when no descriptor is left).
std::string without_sanitizer_notes(const std::string& err) {
#ifdef __SANITIZE_ADDRESS__
  std::string kept;
  for (const std::string& line : lines_of(err)) {
    if (line.rfind("==", 0) == 0 || line == "False positive error reports may follow" ||
        line.rfind("For details see https://github.com/google/sanitizers", 0) == 0)
      continue;
    kept += line + "\n";
  }
  return kept;
#else
  return err;
#endif
}

// ---- Standard output closed

struct program_case {
  const char* name;
  std::string program;
};
void PrintTo(const program_case& c, std::ostream* os) {
  *os << c.name;
}

class ClosedOutput : public ::testing::TestWithParam<std::tuple<program_case, input_kind>> {};

// No descriptor 1 at all: the first record is refused, and nothing else takes its place.
TEST_P(ClosedOutput, EndsWithError38) {
  const auto& [c, kind] = GetParam();
  run_options options;
  options.stdin_kind = kind;
  options.input = "n\n90 90 3\n0 0 0\n";
  options.stdout_kind = output_kind::closed;
  run_result r = run(c.program, options);
  EXPECT_EQ(status_text(r), "exit 38");
  EXPECT_TRUE(is_severe_report(
      r.err, {"dialogue: " + std::string(std::strerror(EBADF)), console_write_report}));
}

INSTANTIATE_TEST_SUITE_P(
    , ClosedOutput,
    ::testing::Combine(::testing::Values(program_case{"beamtrio", program},
                                         program_case{"beamnull", beamnull::program}),
                       both_kinds),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + kind_name(std::get<1>(info.param));
    });

// ---- The reader of standard output goes away in the middle of a run

// The write sequence of a run with a report, O for standard output and R for the report file:
// the title; the header; per input set the echo, the two console results, their copies, the
// Cos**N result and its copy.
std::string write_sequence(size_t passes) {
  return "ORRRRR" + repeated("ROORROR", passes);
}

// Whether some prefix of the write sequence holds exactly `console` O and `report` R writes.
bool is_prefix_count(size_t console, size_t report, size_t passes) {
  size_t o = 0, r = 0;
  if (console == 0 && report == 0) return true;
  for (char w : write_sequence(passes)) {
    (w == 'O' ? o : r) += 1;
    if (o == console && r == report) return true;
  }
  return false;
}

TEST(ReaderOfStandardOutput, ExitsInTheMiddleOfARun) {
  temp_dir dir;
  const size_t passes = 5000;
  run_options options;
  // head leaves after a few records and the pipe refuses the next one: one report, status 38.
  // The line feed that the refused record carried is not tried again by the exit cleanup, where
  // the same refusal would add a close failure.
  options.args = {"-c", "\"$0\" | head -c 500 >/dev/null; exit ${PIPESTATUS[0]}", program};
  options.input = "y\nout.txt\n" + repeated("90 90 3\n", passes) + "0 0 0\n";
  options.cwd = dir.path;
  run_result r = run("/bin/bash", options);
  EXPECT_EQ(status_text(r), "exit 38");
  EXPECT_TRUE(is_severe_report(
      r.err, {"dialogue: " + std::string(std::strerror(EPIPE)), console_write_report}));

  const std::string report = read_file(dir.file("out.txt"));
  const std::string full = report_header + repeated(report_90_90_3, passes);
  bool whole = false;
  size_t records = count_records(report, "\r\n", &whole);
  EXPECT_TRUE(whole) << visible(report.substr(report.size() > 200 ? report.size() - 200 : 0));
  EXPECT_TRUE(report == full.substr(0, report.size())) << "the report is not its prefix";
  // The refused write was a console record: every report record before it is in the file.
  size_t after_header = records - 5;
  EXPECT_TRUE(records > 5 && (after_header % 4 == 1 || after_header % 4 == 3))
      << records << " records";
}

// ---- The n-th write refused, as on a full disk

// A traced run of beamtrio in dir: strace's own options first.
run_result traced(const temp_dir& dir, std::vector<std::string> strace_options,
                  const std::string& input) {
  run_options options;
  options.args = std::move(strace_options);
  options.args.push_back(program);
  options.input = input;
  options.cwd = dir.path;
  options.env = {no_leak_check};
  return run(strace_path, options);
}

// One traced system call of a clean run: the descriptor it names and its result.
struct call {
  int fd;
  long result;
};

// The calls to `name` that a clean traced run makes, in order.
std::vector<call> calls_of(const temp_dir& dir, const std::string& name, const std::string& input) {
  const std::string log = dir.file("trace.log");
  run_result r = traced(dir, {"-o", log, "-e", "trace=" + name}, input);
  EXPECT_EQ(status_text(r), "exit 0") << r.err;
  std::vector<call> calls;
  std::stringstream lines(read_file(log));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(name + "(", 0) != 0) continue;
    size_t result = line.rfind("= ");
    calls.push_back({std::atoi(line.c_str() + name.size() + 1),
                     result == std::string::npos ? -1 : std::atol(line.c_str() + result + 2)});
  }
  std::remove(log.c_str());
  std::remove(dir.file("out.txt").c_str());
  return calls;
}

// The first `count` records of text, each ended by `end`.
std::string first_records(const std::string& text, const std::string& end, size_t count) {
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) at = text.find(end, at) + end.size();
  return text.substr(0, at);
}

class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!strace_unusable().empty()) GTEST_SKIP() << strace_unusable();
  }
  const std::string input = "y\nout.txt\n90 90 3\n200 90 3\n0 0 0\n";
  const std::string report = report_header + report_90_90_3 +
                             " E-, H-plane beamwidths:   200.00   90.00 Level (dB):    3.00\r\n"
                             " Cardiod pattern directivity:       4.27\r\n"
                             " Gaussian beam directivity:         4.20\r\n";
};

// Every write of a run with a report refused in turn, as by a disk that is full for that one
// request: the run ends with error 38 on the refusing stream, and everything written before
// stays. A refused console record carried the owed line feed, which is not tried again; the
// last write, the line feed owed at the end, is a close failure of standard output.
TEST_F(FullDisk, EveryWriteRefusedInTurn) {
  temp_dir dir;
  const std::vector<call> writes = calls_of(dir, "write", input);
  run_options clean;
  clean.input = input;
  clean.cwd = dir.path;
  const std::string out = run(program, clean).out;
  ASSERT_EQ(visible(read_file(dir.file("out.txt"))), visible(report));
  ASSERT_TRUE(!writes.empty() && writes.back().fd == 1 && writes.back().result == 1);

  size_t shown = 0;    // bytes of standard output written before the n-th write
  size_t records = 0;  // records of the report written before it
  for (size_t n = 1; n <= writes.size(); ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " refused");
    std::remove(dir.file("out.txt").c_str());
    run_result r = traced(
        dir, {"-o", "/dev/null", "-e", "inject=write:error=ENOSPC:when=" + std::to_string(n)},
        input);
    const bool to_console = writes[n - 1].fd == 1;
    std::string expected_out = out.substr(0, shown);
    if (n == writes.size()) {
      EXPECT_EQ(status_text(r), "exit 28");
      EXPECT_TRUE(
          is_severe_report(r.err, {"dialogue: severe (28): CLOSE error, unit 6, file CONOUT$"}));
    } else {
      EXPECT_EQ(status_text(r), "exit 38");
      EXPECT_TRUE(
          is_severe_report(r.err, {"dialogue: " + std::string(std::strerror(ENOSPC)),
                                   to_console ? console_write_report : report_write_report}));
      // After a report record, the last console record still owes its line feed.
      if (!to_console && shown > 0 && out[shown - 1] == '\r') expected_out += "\n";
    }
    EXPECT_EQ(visible(r.out), visible(expected_out));
    EXPECT_EQ(visible(read_file(dir.file("out.txt"))),
              visible(first_records(report, "\r\n", records)));
    if (to_console) {
      shown += static_cast<size_t>(writes[n - 1].result);
    } else {
      ++records;
    }
  }
}

// Cutting an older, longer file behind the first header record is refused: error 38 on the
// report, and the record written before the cut stays.
TEST_F(FullDisk, CutBehindTheFirstRecordRefused) {
  temp_dir dir;
  const std::string older(500, 'x');
  std::ofstream(dir.file("out.txt"), std::ios::binary) << older;
  run_result r = traced(dir, {"-o", "/dev/null", "-e", "inject=ftruncate:error=EIO"}, input);
  EXPECT_EQ(status_text(r), "exit 38");
  EXPECT_TRUE(is_severe_report(
      r.err, {"dialogue: " + std::string(std::strerror(EIO)), report_write_report}));
  EXPECT_EQ(visible(read_file(dir.file("out.txt"))), visible("\r\n" + older.substr(2)));
}

// Closing the report at the end is refused: a close failure, after every record was written.
TEST_F(FullDisk, ReportCloseRefused) {
  temp_dir dir;
  const std::vector<call> closes = calls_of(dir, "close", input);
  size_t n = 0;
  for (size_t i = 0; i < closes.size(); ++i)
    if (closes[i].fd > 2) n = i + 1;  // the report is the last descriptor above 2 that is closed
  ASSERT_GT(n, 0u);
  run_result r = traced(
      dir, {"-o", "/dev/null", "-e", "inject=close:error=EIO:when=" + std::to_string(n)}, input);
  EXPECT_EQ(status_text(r), "exit 28");
  EXPECT_TRUE(
      is_severe_report(r.err, {"dialogue: severe (28): CLOSE error, unit 66, file out.txt"}));
  EXPECT_EQ(visible(read_file(dir.file("out.txt"))), visible(report));
}

// ---- No descriptor left when the report opens

// The limit is lowered once the program waits for the name, after the loader has done its work.
TEST(DescriptorLimit, ReachedWhenTheReportOpens) {
  if (::access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "prlimit is missing";
  temp_dir dir;
  run_options options;
  options.args = {"-c",
                  "mkfifo in; \"$0\" <in >out & exec 3>in; printf 'y\\n' >&3;"
                  "until [ -s out ]; do sleep 0.01; done;"
                  "prlimit --pid $! --nofile=3:3; printf 'out.txt\\n0 0 0\\n' >&3; exec 3>&-;"
                  "wait $!; status=$?; cat out; exit $status",
                  program};
  options.cwd = dir.path;
  options.env = {no_leak_check};
  run_result r = run("/bin/bash", options);
  EXPECT_EQ(status_text(r), "exit 91");  // 603 in its low eight bits
  EXPECT_EQ(visible(r.out), visible(title + "\r\n"));
  EXPECT_TRUE(is_severe_report(without_sanitizer_notes(r.err),
                               {"dialogue: severe (603): too many open files"}));
  EXPECT_FALSE(std::ifstream(dir.file("out.txt")).good()) << "a failed open leaves no file";
}

// ---- Lines of megabytes

struct long_line_case {
  const char* name;
  std::string input;
  std::string report;  // expected contents of out.txt; empty: no report
};
void PrintTo(const long_line_case& c, std::ostream* os) {
  *os << c.name;
}

class LongLine : public ::testing::TestWithParam<long_line_case> {};

TEST_P(LongLine, IsReadWhole) {
  const long_line_case& c = GetParam();
  temp_dir dir;
  run_options options;
  options.input = c.input;
  options.cwd = dir.path;
  options.timeout = std::chrono::seconds(120);
  run_result r = run(program, options);
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.err), "");
  if (c.report.empty()) {
    EXPECT_EQ(visible(r.out), visible(transcript(input_kind::pipe, {e90_90_3}, ending::stop)));
  } else {
    EXPECT_EQ(visible(read_file(dir.file("out.txt"))), visible(c.report));
  }
}

const size_t megabytes = 3 << 20;

const long_line_case long_line_cases[] = {
    {"blanks_between_values", "n\n90" + std::string(megabytes, ' ') + "90 3\n0 0 0\n", ""},
    {"token_of_leading_zeros", "n\n" + std::string(megabytes, '0') + "90 90 3\n0 0 0\n", ""},
    {"reply", "y" + std::string(megabytes, 'n') + "\nout.txt\n90 90 3\n0 0 0\n",
     report_header + report_90_90_3},
    {"name",
     "y\nout.txt" + std::string(63, ' ') + std::string(megabytes, 'x') + "\n90 90 3\n0 0 0\n",
     report_header + report_90_90_3},
};

INSTANTIATE_TEST_SUITE_P(, LongLine, ::testing::ValuesIn(long_line_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Input that ends inside quoted text

struct quoted_case {
  const char* name;
  const char* input;
};
void PrintTo(const quoted_case& c, std::ostream* os) {
  *os << c.name;
}

class EndInsideQuotes : public ::testing::TestWithParam<std::tuple<quoted_case, input_kind>> {};

// The text would go on over the end of the input: that is the end of input, error 24.
TEST_P(EndInsideQuotes, IsEndOfFile) {
  const auto& [c, kind] = GetParam();
  run_options options;
  options.stdin_kind = kind;
  options.input = c.input;
  run_result r = run(program, options);
  EXPECT_EQ(status_text(r), "exit 24");
  EXPECT_EQ(visible(r.out), visible(transcript(kind, {}, ending::at_prompt)));
  EXPECT_TRUE(is_severe_report(r.err, {end_of_file_report}));
}

const quoted_case quoted_cases[] = {
    {"first_value", "n\n'90\n"},          {"over_lines", "n\n\"90\n90\n3\n"},
    {"third_value", "n\n90 90 'it''s\n"}, {"doubled_quote_at_the_end", "n\n90 '3''\n"},
    {"without_line_feed", "n\n90 90 '3"},
};

INSTANTIATE_TEST_SUITE_P(, EndInsideQuotes,
                         ::testing::Combine(::testing::ValuesIn(quoted_cases), both_kinds),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  kind_name(std::get<1>(info.param));
                         });

// ---- Console events at random moments of a long piped run with a report

struct event_case {
  const char* name;
  int signal;
  const char* event;
  int status;
};
void PrintTo(const event_case& c, std::ostream* os) {
  *os << c.name;
}

// True once no process of the group is left; waits a little for processes on their way out.
bool group_is_gone(pid_t group) {
  for (int i = 0; i < 200; ++i) {
    if (::kill(-group, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class RandomEvent : public ::testing::TestWithParam<event_case> {};

TEST_P(RandomEvent, EndsTheRunWithWholeRecords) {
  const event_case& c = GetParam();
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> delay_ms(0, 300);
  const size_t passes = 200000;
  const std::string input = "y\nout.txt\n" + repeated("90 90 3\n", passes);
  const std::string full_report = report_header + repeated(report_90_90_3, passes);

  for (int round = 0; round < 3; ++round) {
    const int delay = delay_ms(random);
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(delay) + " ms after the report opened");
    temp_dir dir;
    run_options options;
    // The shell passes its input on, sends the event once the report exists and a random delay
    // later, and exits with the program's status; its process group is the whole run.
    options.args = {"-c",
                    "echo $$ >group; exec 3<&0; \"$0\" <&3 3<&- & "
                    "until [ -s out.txt ]; do sleep 0.002; done; sleep $1; kill -" +
                        std::to_string(c.signal) + " $!; wait $!",
                    program, std::to_string(delay / 1000.0)};
    options.input = input;
    options.cwd = dir.path;
    options.timeout = std::chrono::seconds(60);
    run_result r = run("/bin/bash", options);

    EXPECT_EQ(status_text(r), "exit " + std::to_string(c.status));
    EXPECT_EQ(visible(r.err), visible("dialogue: error (200): program aborting due to " +
                                      std::string(c.event) + " event\n"));
    const std::string report = read_file(dir.file("out.txt"));
    bool whole = false;
    size_t records = count_records(report, "\r\n", &whole);
    EXPECT_TRUE(whole) << visible(report.substr(report.size() > 200 ? report.size() - 200 : 0));
    EXPECT_TRUE(report == full_report.substr(0, report.size())) << "the report is not its prefix";

    // Standard output: whole records, then the line feed that the exit cleanup writes.
    bool whole_out = false;
    std::string shown = r.out;
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    size_t console = count_records(shown, "\r", &whole_out);
    EXPECT_TRUE(whole_out) << visible(shown.substr(shown.size() > 200 ? shown.size() - 200 : 0));
    size_t sets = console < 4 ? 1 : (console - 1) / 3 + 1;
    EXPECT_TRUE(shown == piped_with_report(sets).substr(0, shown.size()))
        << "standard output is not the run's prefix";
    // Nothing written before the event is lost: both streams stop at the same point of the run.
    EXPECT_TRUE(is_prefix_count(console, records, sets + 1))
        << console << " console records, " << records << " report records";

    pid_t group = std::atoi(read_file(dir.file("group")).c_str());
    ASSERT_GT(group, 0);
    EXPECT_TRUE(group_is_gone(group)) << "a process of the run is left";
  }
}

const event_case event_cases[] = {
    {"interrupt", SIGINT, "control-C", 0},
    {"break", SIGQUIT, "control-BREAK", 1},
    {"close", SIGHUP, "window-CLOSE", 2},
};

INSTANTIATE_TEST_SUITE_P(, RandomEvent, ::testing::ValuesIn(event_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e::beamtrio

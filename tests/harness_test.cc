// The harness itself, against the shell and cat: every end-to-end verdict rests on it.
#include "harness.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace e2e {
namespace {

// Runs short shell scripts, cat and sleep through run() and compares the returned run_result with
// exact expected text. The parameterized tests go through the same body twice, with a pipe and
// with a pseudo-terminal as standard input, so one set of expectations must hold for both. The
// plain tests keep the default pipe input and cover output targets, environment, leftover
// processes, timeouts and the helpers. Tests share only the two program paths; those that need
// files make their own temp_dir.
const std::string sh = "/bin/sh";
const std::string cat = "/bin/cat";

class BothInputs : public ::testing::TestWithParam<input_kind> {
 protected:
  // end_input keeps its default of true, so the child sees end of input after these bytes unless
  // the test changes that.
  run_options with(std::string input, std::vector<std::string> args = {}) const {
    run_options options;
    options.stdin_kind = GetParam();
    options.input = std::move(input);
    options.args = std::move(args);
    return options;
  }
  bool pty() const { return GetParam() == input_kind::pty; }
};

TEST_P(BothInputs, ReadsALineAndCapturesOutput) {
  run_result r = run(sh, with("hello world\n", {"-c", "read x; echo \"[$x]\"; echo oops >&2"}));
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible("[hello world]\n"));
  EXPECT_EQ(visible(r.err), visible("oops\n"));
}

TEST_P(BothInputs, StandardInputIsATerminalOnlyOnThePty) {
  run_result r = run(sh, with("", {"-c", "if [ -t 0 ]; then echo tty; else echo redirected; fi"}));
  EXPECT_EQ(r.out, pty() ? "tty\n" : "redirected\n");
}

TEST_P(BothInputs, PassesCarriageReturnAndCtrlZUnchangedWithoutEcho) {
  // With VSUSP disabled on the pty, 0x1a arrives as data instead of stopping cat; ICRNL is off, so
  // each CR stays a CR.
  const std::string typed = "a\rb\n\x1a\n\x1a x\r\n";
  run_result r = run(cat, with(typed));
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(typed));
  EXPECT_EQ(visible(r.terminal), "");
}

TEST_P(BothInputs, EndOfInputAfterAPartialLine) {
  // On the pty, run() types VEOF twice here: the first hands "two" to cat, the second makes its
  // next read return zero bytes.
  run_result r = run(cat, with("one\ntwo"));
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible("one\ntwo"));
}

TEST_P(BothInputs, InputLeftOpenRunsIntoTheTimeout) {
  run_options options = with("x\n");
  options.end_input = false;
  options.timeout = std::chrono::milliseconds(300);
  run_result r = run(cat, options);
  EXPECT_TRUE(r.timed_out);
  EXPECT_EQ(status_text(r), "timed out (signal 9)");
  EXPECT_EQ(r.out, "x\n");
}

TEST_P(BothInputs, SignalWaitsUntilTheInputHasBeenRead) {
  run_options options =
      with("one\n", {"-c", "read x; echo \"[$x]\"; read y; echo \"not reached [$y]\""});
  // The signal waits for an empty queue and a blocked read, so "[one]" is already written when
  // SIGINT ends the second read.
  options.signal_when_reading = SIGINT;
  run_result r = run(sh, options);
  EXPECT_TRUE(r.signal_sent);
  EXPECT_EQ(status_text(r), "signal 2");
  EXPECT_EQ(visible(r.out), visible("[one]\n"));
}

TEST_P(BothInputs, SignalReachesAHandlerThatTheChildInstalls) {
  // The trap is set before the read, so a signal held back until the shell blocks there cannot
  // arrive too early.
  run_options options = with("", {"-c", "trap 'echo caught; exit 7' HUP; read x; echo no"});
  options.signal_when_reading = SIGHUP;
  run_result r = run(sh, options);
  EXPECT_EQ(status_text(r), "exit 7");
  EXPECT_EQ(r.out, "caught\n");
}

INSTANTIATE_TEST_SUITE_P(, BothInputs, ::testing::Values(input_kind::pipe, input_kind::pty),
                         [](const auto& info) {
                           return info.param == input_kind::pty ? "pty" : "pipe";
                         });

TEST(Harness, ArgumentsWorkingDirectoryAndEnvironment) {
  temp_dir dir;
  run_options options;
  // The "sh" after the script becomes $0, so "a" is $1 and "b c" stays whole as $2.
  options.args = {"-c", "echo \"$1|$2|$(pwd)|$E2E_ADDED|$HOME\"", "sh", "a", "b c"};
  options.cwd = dir.path;
  options.env = {{"E2E_ADDED", "yes"}, {"HOME", "/nowhere"}};
  run_result r = run(sh, options);
  EXPECT_EQ(r.out, "a|b c|" + dir.path + "|yes|/nowhere\n");
}

TEST(Harness, StandardOutputToAPath) {
  temp_dir dir;
  run_options options;
  options.args = {"-c", "echo to-file"};
  options.stdout_kind = output_kind::path;
  options.stdout_path = dir.file("out.txt");
  run_result r = run(sh, options);
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(read_file(dir.file("out.txt")), "to-file\n");
}

TEST(Harness, StandardOutputOnAFullDevice) {
  run_options options;
  options.input = "x\n";
  options.stdout_kind = output_kind::path;
  options.stdout_path = "/dev/full";
  run_result r = run(cat, options);
  EXPECT_EQ(status_text(r), "exit 1");
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << visible(r.err);
}

TEST(Harness, StandardOutputOnAPipeWithoutReaderStartsWithDefaultSigpipe) {
  run_options options;
  options.input = "x\n";
  options.stdout_kind = output_kind::broken_pipe;
  run_result r = run(cat, options);
  // The test process ignores SIGPIPE, which would survive exec; exec_child resets it, so the write
  // kills cat instead of failing with EPIPE.
  EXPECT_EQ(status_text(r), "signal 13");
}

TEST(Harness, StandardOutputClosed) {
  run_options options;
  options.args = {"-c", "if [ -e /proc/self/fd/1 ]; then echo open >&2; else echo closed >&2; fi"};
  options.stdout_kind = output_kind::closed;
  run_result r = run(sh, options);
  EXPECT_EQ(r.err, "closed\n");
}

TEST(Harness, OutputOfAProcessLeftBehindIsCollected) {
  run_options options;
  // The background subshell inherits the pipe's write end, so loop() keeps reading after the shell
  // is reaped, until "late" is written and the pipe closes.
  options.args = {"-c", "(sleep 0.2; echo late) & echo early"};
  run_result r = run(sh, options);
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(r.out, "early\nlate\n");
}

TEST(Harness, TimeoutKillsTheChild) {
  run_options options;
  options.args = {"10"};
  options.timeout = std::chrono::milliseconds(200);
  const auto start = std::chrono::steady_clock::now();
  run_result r = run("/bin/sleep", options);
  // Five seconds leaves slack over the 200 ms timeout yet stays below the 10 s sleep.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(status_text(r), "timed out (signal 9)");
}

TEST(Harness, VisibleNamesEveryControlByte) {
  // The explicit length 8 keeps the trailing NUL, where a plain C string would end.
  EXPECT_EQ(visible(std::string("a\r\n\t\\\x1a\x7f\0", 8)), "a\\r\\n\\t\\\\\\x1a\\x7f\\x00");
}

TEST(Harness, TempDirRemovesItselfWithItsContents) {
  std::string path;
  {
    temp_dir dir;
    path = dir.path;
    run_options options;
    options.args = {"-c", "mkdir sub && echo x > sub/f"};
    options.cwd = dir.path;
    EXPECT_EQ(status_text(run(sh, options)), "exit 0");
    EXPECT_EQ(read_file(dir.file("sub/f")), "x\n");
  }
  EXPECT_EQ(read_file(path + "/sub/f"), "");
  // read_file also returns "" for an empty file, so the directory itself is checked too.
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace e2e

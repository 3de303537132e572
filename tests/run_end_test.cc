// How a beamtrio run ends: the stop record, failure reports, math errors, console events.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>

#include "beamtrio_console.h"
#include "failure_report.h"
#include "harness.h"
#include "input_kinds.h"
#include "strace.h"

namespace e2e::beamtrio {
namespace {

// Builds the test name from the table row's name and the input kind, so zero_level gives one name
// for each kind. It works for any Case whose name member converts to a string. GoogleTest accepts
// only letters, digits and underscores here and rejects duplicates, so rows of one table need
// distinct names in that alphabet.
template <typename Case>
std::string case_name(const ::testing::TestParamInfo<std::tuple<Case, input_kind>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + kind_name(std::get<1>(info.param));
}

// Unit 5 is standard input in these reports and unit 6 standard output. The texts are matched
// against standard error, so a change of wording in the program has to be made here too.
const std::string end_of_file_report =
    "dialogue: severe (24): end-of-file during read, unit 5, file CONIN$";
const std::string write_error_report =
    "dialogue: severe (38): error during write, unit 6, file CONOUT$";

// Shared by the suites that compare the whole of standard output: passes and end go to
// transcript() together with the input kind, which yields the expected text.
struct run_case {
  const char* name;
  const char* input;  // everything typed or piped, the answer to the report question included
  // The results expected before the run ends, in input order. A set that fails before its first
  // record has no entry; one that fails partway has an entry with the missing estimate left empty.
  std::vector<estimates> passes;
  // Where the output breaks off after those passes: at the question, at a prompt, after records or
  // with the stop record.
  ending end;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// run_case. Without it a failing test would show the parameter as raw bytes.
void PrintTo(const run_case& c, std::ostream* os) {
  *os << c.name;
}

// A zero product ends the run with the stop record and status 0, whatever input is left.
class StopRecord : public ::testing::TestWithParam<std::tuple<run_case, input_kind>> {};

TEST_P(StopRecord, EndsTheRun) {
  const auto& [c, kind] = GetParam();
  run_options options;
  options.stdin_kind = kind;
  options.input = c.input;
  run_result r = run(program, options);
  EXPECT_EQ(status_text(r), "exit 0");
  // Standard output is compared whole, so an extra prompt or record after the stop fails the test
  // as surely as a missing one.
  EXPECT_EQ(visible(r.out), visible(transcript(kind, c.passes, c.end)));
  EXPECT_EQ(visible(r.err), "");
}

// Each input answers the question with n, then leads to a product of zero. In "90 90/" the slash
// ends the list early and the third value keeps its initial 0, so 90 * 90 * 0 stops the run. 1e-50
// lies below the smallest single precision value, about 1.4e-45, and is read as 0. The abc after
// the stop would end the run with status 59 if it were read, as the word row of malformed_cases
// shows.
const run_case stop_cases[] = {
    {"all_zero_at_first_prompt", "n\n0 0 0\n", {}, ending::stop},
    {"zero_e_plane", "n\n0 90 3\n", {}, ending::stop},
    {"zero_h_plane", "n\n90 0 3\n", {}, ending::stop},
    {"zero_level", "n\n90 90 0\n", {}, ending::stop},
    {"negative_zero_level", "n\n90 90 -0\n", {}, ending::stop},
    {"slash_keeps_the_initial_zeros", "n\n/\n", {}, ending::stop},
    {"level_not_given_is_still_zero", "n\n90 90/\n", {}, ending::stop},
    {"too_small_reads_as_zero", "n\n1e-50 90 3\n", {}, ending::stop},
    {"input_after_the_stop_is_not_read", "n\n0 0 0\nabc\n", {}, ending::stop},
    {"after_an_input_set", "n\n90 90 3\n0 0 0\n", {e90_90_3}, ending::stop},
    {"zero_then_slash_after_an_input_set", "n\n90 90 3\n0/\n", {e90_90_3}, ending::stop},
    {"after_a_set_without_cos_n", "n\n200 90 3\n90 90 -0\n", {e200_90_3}, ending::stop},
};

// Combine crosses the rows with the input kinds, so a new row is tested on each kind without
// further code. The empty first argument leaves the test names without an instantiation prefix.
INSTANTIATE_TEST_SUITE_P(, StopRecord,
                         ::testing::Combine(::testing::ValuesIn(stop_cases), both_kinds),
                         case_name<run_case>);

// End of input before a list is complete: error 24 on console input, nothing written after.
class EndOfInput : public ::testing::TestWithParam<std::tuple<run_case, input_kind>> {};

TEST_P(EndOfInput, IsASevereFailure) {
  const auto& [c, kind] = GetParam();
  run_options options;
  options.stdin_kind = kind;
  options.input = c.input;
  run_result r = run(program, options);
  EXPECT_EQ(status_text(r), "exit 24");
  EXPECT_EQ(visible(r.out), visible(transcript(kind, c.passes, c.end)));
  EXPECT_TRUE(is_severe_report(r.err, {end_of_file_report}));
}

// The end can come before the answer, at a fresh prompt or inside a list: "90 90" gives two of
// three values, so the read goes on to the next line and finds the end there. A line holding
// Ctrl-Z (\x1a) counts as the end too, even when more input could follow. In the CRLF row the set
// before it must still be accepted, so the carriage return before LF is no part of the 3.
const run_case end_of_input_cases[] = {
    {"before_the_answer", "", {}, ending::at_question},
    {"ctrl_z_as_the_answer", "\x1a\n", {}, ending::at_question},
    {"at_first_prompt", "n\n", {}, ending::at_prompt},
    {"after_an_input_set", "n\n90 90 3\n", {e90_90_3}, ending::at_prompt},
    {"on_a_continuation_line", "n\n90 90\n", {}, ending::at_prompt},
    {"ctrl_z_line", "n\n\x1a\n", {}, ending::at_prompt},
    {"ctrl_z_line_ended_by_crlf", "n\n90 90 3\r\n\x1a\r\n", {e90_90_3}, ending::at_prompt},
    {"ctrl_z_on_a_continuation_line", "n\n90\n\x1a\n", {}, ending::at_prompt},
};

INSTANTIATE_TEST_SUITE_P(, EndOfInput,
                         ::testing::Combine(::testing::ValuesIn(end_of_input_cases), both_kinds),
                         case_name<run_case>);

// A redirected last line without LF is lost; the console hands over the partial line that
// Ctrl-D ends, and only the next, empty read is the end.
TEST(EndOfInputLine, LastLineWithoutLineFeed) {
  for (input_kind kind : {input_kind::pipe, input_kind::pty}) {
    // Both kinds run in one test body, so the trace tells which of them a failure belongs to.
    SCOPED_TRACE(kind_name(kind));
    run_options options;
    options.stdin_kind = kind;
    options.input = "n\n90 90 3";
    run_result r = run(program, options);
    std::vector<estimates> passes;
    // The same bytes give one set of results on the terminal and none through the pipe, yet both
    // runs then end with status 24.
    if (kind == input_kind::pty) passes.push_back(e90_90_3);
    EXPECT_EQ(status_text(r), "exit 24");
    EXPECT_EQ(visible(r.out), visible(transcript(kind, passes, ending::at_prompt)));
    EXPECT_TRUE(is_severe_report(r.err, {end_of_file_report}));
  }
}

// The redirection is done by a shell, since these cases need a descriptor that is open but fails
// on read.
struct unreadable_case {
  const char* name;
  const char* redirection;  // the shell's, for standard input
  // The errno value that read() gives; its strerror text is expected as the first report line.
  int error;
};
void PrintTo(const unreadable_case& c, std::ostream* os) {
  *os << c.name;
}

// Standard input that refuses to be read: the system's text, then error 39 on unit 5.
class UnreadableInput : public ::testing::TestWithParam<unreadable_case> {};

TEST_P(UnreadableInput, EndsWithError39) {
  const unreadable_case& c = GetParam();
  temp_dir dir;
  run_options options;
  // With sh -c, the argument after the command string becomes $0, so the program's path needs no
  // quoting of its own. exec replaces the shell, so the status and standard error checked below
  // are the program's.
  options.args = {"-c", "exec \"$0\" " + std::string(c.redirection), program};
  // The redirections are relative: "." is this directory and written.txt is created in it, so
  // nothing is left in the directory the tests run from.
  options.cwd = dir.path;
  run_result r = run("/bin/sh", options);
  EXPECT_EQ(status_text(r), "exit 39");
  // The first read is the one for the answer, so the failure shows with the question already
  // written and no prompt after it.
  EXPECT_EQ(visible(r.out), visible(transcript(input_kind::pipe, {}, ending::at_question)));
  EXPECT_TRUE(
      is_severe_report(r.err, {"dialogue: " + std::string(std::strerror(c.error)),
                               "dialogue: severe (39): error during read, unit 5, file CONIN$"}));
}

// Opening a directory for reading succeeds and only read() fails, with EISDIR. "0>" opens
// descriptor 0 for writing, so reading it fails with EBADF.
const unreadable_case unreadable_cases[] = {
    {"directory", "< .", EISDIR},
    {"opened_for_writing_only", "0> written.txt", EBADF},
};

INSTANTIATE_TEST_SUITE_P(, UnreadableInput, ::testing::ValuesIn(unreadable_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct malformed_case {
  const char* name;
  const char* line;
  // Serves both as the number in the report and as the exit status.
  int error;
};
void PrintTo(const malformed_case& c, std::ostream* os) {
  *os << c.name;
}

// Input that is no number list ends the run at once: no second prompt, no records.
class MalformedInput : public ::testing::TestWithParam<std::tuple<malformed_case, input_kind>> {};

TEST_P(MalformedInput, IsASevereFailure) {
  const auto& [c, kind] = GetParam();
  // The bad line stands between a good set and a stop line. The good set proves that earlier
  // records survive; the zeros would give status 0 if the bad line were skipped instead of ending
  // the run.
  run_result r = run_with_answer_no(kind, "90 90 3\n" + std::string(c.line) + "\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit " + std::to_string(c.error));
  EXPECT_EQ(visible(r.out), visible(transcript(kind, {e90_90_3}, ending::at_prompt)));
  std::vector<std::string> lines = lines_of(r.err);
  // Must be an ASSERT: the checks below index lines[0], which does not exist when nothing was
  // reported.
  ASSERT_FALSE(lines.empty());
  const std::string prefix = "dialogue: severe (" + std::to_string(c.error) + "): ";
  const std::string suffix = ", unit 5, file CONIN$";
  EXPECT_EQ(lines[0].substr(0, prefix.size()), prefix) << visible(r.err);
  // The strict size test demands some message text between prefix and suffix. It also has to come
  // first, because on a shorter line the subtraction would wrap around and substr would throw.
  EXPECT_TRUE(lines[0].size() > prefix.size() + suffix.size() &&
              lines[0].substr(lines[0].size() - suffix.size()) == suffix)
      << visible(r.err);
  // Error 64 has its wording checked in full; for error 59 the text between prefix and suffix is
  // left open.
  if (c.error == 64) {
    EXPECT_EQ(lines[0], "dialogue: severe (64): input conversion error, unit 5, file CONIN$");
  }
  EXPECT_TRUE(is_traceback(lines, 1)) << visible(r.err);
}

// The expected number depends on the kind of mistake, and similar looking rows differ: "1.2.3"
// gives 59 but "1e5.5" gives 64, and "*5" gives 59 but "2.5*3" gives 64. 3.5e38 is well formed but
// above the single precision maximum of about 3.4e38, hence 64. "90 90 3x" shows that two good
// values before the bad one produce no records.
const malformed_case malformed_cases[] = {
    {"word", "abc", 59},
    {"exponent_without_digits_before", "e5 1 1", 59},
    {"two_signs", "--1 1 1", 59},
    {"two_points", "1.2.3 1 1", 59},
    {"two_exponents", "1e5e3 1 1", 59},
    {"nan_is_no_number", "NaN 1 1", 59},
    {"lone_sign", "+ 1 1", 59},
    {"lone_point", ". 1 1", 59},
    {"closing_parenthesis", ") 1 1", 59},
    {"star_without_count", "*5 1 1", 59},
    {"stray_character", "45# 1 1", 59},
    {"carriage_return_inside_a_number", "1\r5 1 1", 59},
    {"third_value_bad", "90 90 3x", 59},
    {"pair_with_blank_after_comma", "(45, 0.5) 1 1", 59},
    {"pair_without_second_number", "(45) 1 1", 59},
    {"too_large", "3.5e38 1 1", 64},
    {"too_large_third", "90 90 1e39", 64},
    {"sign_after_exponent", "1-2-3 1 1", 64},
    {"point_in_exponent", "1e5.5 1 1", 64},
    {"fractional_repeat_count", "2.5*3", 64},
    {"quoted_text", "'45' 1 1", 64},
};

INSTANTIATE_TEST_SUITE_P(, MalformedInput,
                         ::testing::Combine(::testing::ValuesIn(malformed_cases), both_kinds),
                         case_name<malformed_case>);

// A model argument outside the range of log10: the records written so far stay, then the math
// error report and status 3.
class MathError : public ::testing::TestWithParam<std::tuple<run_case, input_kind>> {};

TEST_P(MathError, EndsWithStatus3) {
  const auto& [c, kind] = GetParam();
  run_options options;
  options.stdin_kind = kind;
  options.input = c.input;
  run_result r = run(program, options);
  EXPECT_EQ(status_text(r), "exit 3");
  EXPECT_EQ(visible(r.out), visible(transcript(kind, c.passes, c.end)));
  // The report starts with an empty line, so the first expected string is empty on purpose.
  EXPECT_TRUE(is_severe_report(r.err, {"", "run-time error M6201: MATH", "- log10: DOMAIN error"}));
}

// Angles are in degrees. 400 / 4 = 100, whose cosine is negative, so log10 fails before the first
// record. For -200 the quarter angle -50 has a positive cosine and two records come out, but the
// half angle -100 has a negative one, so the third estimate stays empty. 1e-40 still fits a single
// precision subnormal, and the product 1e-120 is nonzero in double precision, so the run goes on
// to the math error instead of stopping. The closing zeros would give status 0 if the error were
// survived.
const run_case math_error_cases[] = {
    {"quarter_angle_cosine_negative", "n\n400 90 3\n0 0 0\n", {}, ending::at_prompt},
    {"quarter_angle_cosine_negative_h_plane", "n\n90 400 3\n0 0 0\n", {}, ending::at_prompt},
    {"after_an_input_set", "n\n90 90 3\n400 90 3\n0 0 0\n", {e90_90_3}, ending::at_prompt},
    // The Cos**N test passes on the negative half, the half angle's cosine is negative.
    {"cos_n_after_two_records",
     "n\n-200 100 3\n0 0 0\n",
     {{"   4.07", "   4.00", ""}},
     ending::after_records},
    // cos of the quarter angle is exactly 1: the cardioid directivity is a NaN.
    {"cosine_exactly_one", "n\n1e-10 1e-10 3\n0 0 0\n", {}, ending::at_prompt},
    // The product is formed in double precision, where it is not zero.
    {"subnormal_inputs_are_not_zero", "n\n1e-40 1e-40 1e-40\n0 0 0\n", {}, ending::at_prompt},
};

INSTANTIATE_TEST_SUITE_P(, MathError,
                         ::testing::Combine(::testing::ValuesIn(math_error_cases), both_kinds),
                         case_name<run_case>);

// Maps a POSIX signal to the console event named in the report and to the exit status.
struct event_case {
  const char* name;
  int signal;
  const char* event;
  int status;
};
void PrintTo(const event_case& c, std::ostream* os) {
  *os << c.name;
}

// Console events while the program waits for input: one report line, no traceback.
class ConsoleEvent : public ::testing::TestWithParam<std::tuple<event_case, input_kind>> {};

TEST_P(ConsoleEvent, AtAPrompt) {
  const auto& [c, kind] = GetParam();
  run_options options;
  options.stdin_kind = kind;
  // There is no stop line, so after one set the program waits at the second prompt, which is where
  // the signal should find it.
  options.input = "n\n90 90 3\n";
  options.signal_when_reading = c.signal;
  run_result r = run(program, options);
  // Without the signal the run ended some other way and the checks below would mislead, so the
  // test stops here.
  ASSERT_TRUE(r.signal_sent);
  EXPECT_EQ(status_text(r), "exit " + std::to_string(c.status));
  EXPECT_EQ(visible(r.out), visible(transcript(kind, {e90_90_3}, ending::at_prompt)));
  // Standard error is compared whole, so a traceback after the line would fail the test.
  EXPECT_EQ(visible(r.err), visible("dialogue: error (200): program aborting due to " +
                                    std::string(c.event) + " event\n"));
}

TEST_P(ConsoleEvent, AtTheReportQuestion) {
  const auto& [c, kind] = GetParam();
  run_options options;
  options.stdin_kind = kind;
  // No input is set, so the program is still waiting for the answer when the signal comes.
  options.signal_when_reading = c.signal;
  run_result r = run(program, options);
  ASSERT_TRUE(r.signal_sent);
  EXPECT_EQ(status_text(r), "exit " + std::to_string(c.status));
  EXPECT_EQ(visible(r.out), visible(transcript(kind, {}, ending::at_question)));
  EXPECT_EQ(visible(r.err), visible("dialogue: error (200): program aborting due to " +
                                    std::string(c.event) + " event\n"));
}

// An interrupt ends with status 0, the same as a normal stop. Only the report on standard error
// tells the two apart.
const event_case event_cases[] = {
    {"interrupt", SIGINT, "control-C", 0},
    {"break", SIGQUIT, "control-BREAK", 1},
    {"close", SIGHUP, "window-CLOSE", 2},
};

INSTANTIATE_TEST_SUITE_P(, ConsoleEvent,
                         ::testing::Combine(::testing::ValuesIn(event_cases), both_kinds),
                         case_name<event_case>);

struct refusal_case {
  const char* name;
  output_kind stdout_kind;
  const char* path;
  int error;
};
void PrintTo(const refusal_case& c, std::ostream* os) {
  *os << c.name;
}

// Standard output that refuses the first record: the system's text, then error 38 on unit 6.
class RefusedOutput : public ::testing::TestWithParam<std::tuple<refusal_case, input_kind>> {};

// Standard output is not compared, since neither target keeps what is written to it.
TEST_P(RefusedOutput, EndsWithError38) {
  const auto& [c, kind] = GetParam();
  run_options options;
  options.stdin_kind = kind;
  options.input = "n\n90 90 3\n0 0 0\n";
  options.stdout_kind = c.stdout_kind;
  options.stdout_path = c.path;
  run_result r = run(program, options);
  EXPECT_EQ(status_text(r), "exit 38");
  EXPECT_TRUE(is_severe_report(
      r.err, {"dialogue: " + std::string(std::strerror(c.error)), write_error_report}));
}

// /dev/full fails each write with ENOSPC. Writing to a pipe without a reader raises SIGPIPE, which
// by default kills the process, so the expected status 38 also requires that the program does not
// die from that signal.
const refusal_case refusal_cases[] = {
    {"full_device", output_kind::path, "/dev/full", ENOSPC},
    {"pipe_without_reader", output_kind::broken_pipe, "", EPIPE},
};

INSTANTIATE_TEST_SUITE_P(, RefusedOutput,
                         ::testing::Combine(::testing::ValuesIn(refusal_cases), both_kinds),
                         case_name<refusal_case>);

// The input kind is part of the row instead of being crossed in by Combine, because the number of
// write requests before a given record depends on it.
struct nth_write_case {
  const char* name;
  input_kind kind;
  const char* input;
  // Counts write requests, not records: several held texts may go out in one request. A change in
  // how the program buffers its output shifts these numbers.
  int failing_write;  // 1 for the first write request of the run
  std::string out;    // what reached standard output before
};
void PrintTo(const nth_write_case& c, std::ostream* os) {
  *os << c.name;
}

class RefusedWrite : public ::testing::TestWithParam<nth_write_case> {};

// A later record refused (disk full), through a fault injected into the n-th write request.
TEST_P(RefusedWrite, EndsWithError38AndKeepsWhatWasWritten) {
  if (!strace_unusable().empty()) GTEST_SKIP() << strace_unusable();
  const nth_write_case& c = GetParam();
  run_options options;
  options.stdin_kind = c.kind;
  options.input = c.input;
  // The trace goes to /dev/null because standard error is compared and must hold the program's
  // report alone. The when=N clause fails just the N-th write with ENOSPC, so the later writes
  // that carry the report still succeed. strace exits with the status of the program it ran.
  options.args = {"-o",   "/dev/null",
                  "-e",   "trace=write",
                  "-e",   "inject=write:error=ENOSPC:when=" + std::to_string(c.failing_write),
                  program};
  // A leak checker such as LeakSanitizer cannot work in a process traced through ptrace, as strace
  // does, and its complaint would spoil the status and standard error.
  options.env = {no_leak_check};
  run_result r = run(strace_path, options);
  EXPECT_EQ(status_text(r), "exit 38");
  EXPECT_EQ(visible(r.out), visible(c.out));
  EXPECT_TRUE(is_severe_report(
      r.err, {"dialogue: " + std::string(std::strerror(ENOSPC)), write_error_report}));
}

// At the console the title, question and prompt take three writes, so the fourth is the first
// record after the input. Through a pipe the title is write 1, the question and prompt leave
// together as write 2, and the stop record is write 3. The refused record itself must be absent
// from the expected output.
const nth_write_case nth_write_cases[] = {
    // title, question, prompt, then the stop record
    {"stop_record_at_the_console", input_kind::pty, "n\n0 0 0\n", 4,
     transcript(input_kind::pty, {}, ending::at_prompt)},
    // title, the held prompts released by the stop, then the stop record
    {"stop_record_redirected", input_kind::pipe, "n\n0 0 0\n", 3,
     title + "\r\n" + question + " " + prompt},
    {"first_result_record_at_the_console", input_kind::pty, "n\n90 90 3\n0 0 0\n", 4,
     transcript(input_kind::pty, {}, ending::at_prompt)},
};

INSTANTIATE_TEST_SUITE_P(, RefusedWrite, ::testing::ValuesIn(nth_write_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e::beamtrio

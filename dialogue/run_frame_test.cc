/*
 * Checks the wording of report lines and the ways a run ends. The wording tests call
 * format_report_line in the test process, since it only fills the buffer it is given. The other
 * tests end in run_exit or _Exit, so EXPECT_EXIT runs them in a child process and compares its
 * exit status and standard error. The threadsafe style starts the test program anew and repeats
 * the test up to the EXPECT_EXIT statement, so the flag has to be set before it and the code ahead
 * of it runs in both processes.
 */
#include "dialogue/run_frame.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "dialogue/record_output.h"

namespace dialogue {
namespace {

// Builds the string from the returned length, so out needs no terminating NUL.
std::string report_line(std::uint32_t condition, StreamId stream, const char* event = nullptr) {
  char out[512];
  int n = format_report_line(condition, stream, event, out, sizeof out);
  return std::string(out, static_cast<std::size_t>(n));
}

// Unit 66 is report_unit; the error number 66 in the table below has no tie to it.
constexpr StreamId report_file{66, "out.dat"};

// The condition carries both parts of the prefix: severe(24) is 0xC0000018, whose top two bits
// give 3, "severe", and whose low 16 bits give 24. For number 200 the name slot takes the event
// name instead of the stream's.
TEST(ReportLine, CatalogEntries) {
  EXPECT_EQ(report_line(severe(24), console_input_id),
            "dialogue: severe (24): end-of-file during read, unit 5, file CONIN$");
  EXPECT_EQ(report_line(severe(38), report_file),
            "dialogue: severe (38): error during write, unit 66, file out.dat");
  EXPECT_EQ(report_line(severe(38), console_output_id),
            "dialogue: severe (38): error during write, unit 6, file CONOUT$");
  EXPECT_EQ(report_line(error_condition(200), {}, "control-C"),
            "dialogue: error (200): program aborting due to control-C event");
  EXPECT_EQ(report_line(error_condition(200), {}, "window-CLOSE"),
            "dialogue: error (200): program aborting due to window-CLOSE event");
}

TEST(ReportLine, EveryCatalogText) {
  // The numbers are literals, not the named constants, so renumbering a constant fails here. The
  // texts from 600 on have no slots and ignore the stream.
  const struct {
    int number;
    const char* text;
  } entries[] = {
      {22, "input record too long, unit 66, file out.dat"},
      {24, "end-of-file during read, unit 66, file out.dat"},
      {28, "CLOSE error, unit 66, file out.dat"},
      {30, "open failure, unit 66, file out.dat"},
      {38, "error during write, unit 66, file out.dat"},
      {39, "error during read, unit 66, file out.dat"},
      {42, "no such device, unit 66, file out.dat"},
      {43, "file name specification error, unit 66, file out.dat"},
      {47, "write to READONLY file, unit 66, file out.dat"},
      {64, "input conversion error, unit 66, file out.dat"},
      {66, "output statement overflows record, unit 66, file out.dat"},
      {600, "access not allowed"},
      {602, "file not found"},
      {603, "too many open files"},
  };
  for (const auto& entry : entries) {
    EXPECT_EQ(report_line(severe(entry.number), report_file),
              "dialogue: severe (" + std::to_string(entry.number) + "): " + entry.text);
  }
  // 59's phrase is free; its end is not.
  const std::string syntax = report_line(severe(59), console_input_id);
  // With start position 0, rfind can match only at the front, so this is a prefix test.
  EXPECT_EQ(syntax.rfind("dialogue: severe (59): ", 0), 0u) << syntax;
  const std::string tail = ", unit 5, file CONIN$";
  // The prefix is 23 characters long, so this demands a phrase between it and the tail. It also
  // keeps the subtraction below from wrapping around, hence ASSERT.
  ASSERT_GT(syntax.size(), tail.size() + 23);
  EXPECT_EQ(syntax.substr(syntax.size() - tail.size()), tail);
}

// 65535 fills the low 16 bits without disturbing the severity above them. The fallback text has no
// slot, so the event name given with 201 does not appear.
TEST(ReportLine, NumberNotInTheCatalog) {
  EXPECT_EQ(report_line(severe(1234), report_file), "dialogue: severe (1234): Message not found");
  EXPECT_EQ(report_line(severe(0), report_file), "dialogue: severe (0): Message not found");
  EXPECT_EQ(report_line(severe(65535), report_file), "dialogue: severe (65535): Message not found");
  EXPECT_EQ(report_line(error_condition(201), {}, "control-C"),
            "dialogue: error (201): Message not found");
}

// The word comes from the condition's top two bits, not from the catalog's severity: 602 is listed
// with 3 and still reads "info" here.
TEST(ReportLine, SeverityWords) {
  EXPECT_EQ(report_line(0x40000000u + 602, {}), "dialogue: info (602): file not found");
  EXPECT_EQ(report_line(0x80000000u + 602, {}), "dialogue: error (602): file not found");
  EXPECT_EQ(report_line(0xC0000000u + 602, {}), "dialogue: severe (602): file not found");
}

TEST(ReportLine, StreamWithoutName) {
  EXPECT_EQ(report_line(severe(24), {66, nullptr}),
            "dialogue: severe (24): end-of-file during read, unit 66, file \"Unknown\"");
  EXPECT_EQ(report_line(error_condition(200), {}, nullptr),
            "dialogue: error (200): program aborting due to \"Unknown\" event");
}

// The line is cut at the room given and nothing is written beyond it.
TEST(ReportLine, CutAtTheRoom) {
  // The filler shows any byte written past the room.
  char out[32];
  std::memset(out, '#', sizeof out);
  // "dialogue: severe (24" is exactly 20 characters, which leaves 12 of the 32 filler bytes.
  int n = format_report_line(severe(24), console_input_id, nullptr, out, 20);
  EXPECT_EQ(n, 20);
  EXPECT_EQ(std::string(out, sizeof out), "dialogue: severe (24" + std::string(12, '#'));
  EXPECT_EQ(format_report_line(severe(24), console_input_id, nullptr, out, 0), 0);
  const std::string long_name(600, 'n');
  char big[256];
  // A cut line fills the whole room, so a caller that appends a line feed must pass one byte less
  // than its buffer, as report_condition does.
  EXPECT_EQ(format_report_line(severe(38), {66, long_name.c_str()}, nullptr, big, sizeof big),
            static_cast<int>(sizeof big));
}

// ---------------------------------------------------------------------------------------------
// The ends of a run, in a child process

// Standard error that begins with prefix (the traceback rows after it vary).
class StartsWith : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit StartsWith(std::string prefix) : prefix_(std::move(prefix)) {}
  // Output shorter than the prefix compares unequal, so it simply does not match.
  bool MatchAndExplain(const std::string& err, ::testing::MatchResultListener*) const override {
    return err.compare(0, prefix_.size(), prefix_) == 0;
  }
  void DescribeTo(std::ostream* os) const override {
    *os << "starts with " << ::testing::PrintToString(prefix_);
  }

 private:
  std::string prefix_;
};

::testing::Matcher<const std::string&> starts_with(std::string prefix) {
  // The returned Matcher owns the new object.
  return ::testing::MakeMatcher(new StartsWith(std::move(prefix)));
}

// The heading row of the traceback. Finding it right after the report line shows that end_severe
// appended a traceback.
constexpr const char* header =
    "Image              PC        Routine            Line        Source             \n";

// The whole condition, 0xC0000018, goes to exit, but the parent sees only its low eight bits, 0x18
// or 24.
TEST(RunFrameDeathTest, SevereReportThenTracebackAndStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(fail_severe(24, console_input_id), ::testing::ExitedWithCode(0x18),
              starts_with(std::string("dialogue: severe (24): end-of-file during read, "
                                      "unit 5, file CONIN$\n") +
                          header));
}

TEST(RunFrameDeathTest, OperatingSystemLineComesFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(fail_severe(38, report_file, ENOSPC), ::testing::ExitedWithCode(38),
              starts_with(std::string("dialogue: ") + std::strerror(ENOSPC) +
                          "\ndialogue: severe (38): error during write, unit 66, file "
                          "out.dat\n" +
                          header));
}

// A report of severity 2 returns to its caller, with no traceback.
TEST(RunFrameDeathTest, ErrorReportReturns) {
  // Status 7 can come only from the statement after run_fail, which proves the return. Eq compares
  // all of standard error, so a traceback would fail the test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        run_fail(error_condition(200), {});
        std::_Exit(7);
      },
      ::testing::ExitedWithCode(7),
      ::testing::Eq("dialogue: error (200): program aborting due to \"Unknown\" event\n"));
}

// The exit status is the event's position in ConsoleEvent, so control-C ends with 0, the same as a
// normal stop. The handler is called directly, with no signal sent.
TEST(RunFrameDeathTest, ConsoleEvents) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(on_console_event(ConsoleEvent::interrupt), ::testing::ExitedWithCode(0),
              ::testing::Eq("dialogue: error (200): program aborting due to control-C event\n"));
  EXPECT_EXIT(
      on_console_event(ConsoleEvent::break_key), ::testing::ExitedWithCode(1),
      ::testing::Eq("dialogue: error (200): program aborting due to control-BREAK event\n"));
  EXPECT_EXIT(on_console_event(ConsoleEvent::close), ::testing::ExitedWithCode(2),
              ::testing::Eq("dialogue: error (200): program aborting due to window-CLOSE event\n"));
  // Runs in the test process itself. It returns before in_handler is set, so the run state stays
  // as it was.
  on_console_event(ConsoleEvent::other);  // left to the platform: returns
}

// A file that cannot be opened yields an empty string, which then shows up as a mismatch.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stop releases a held prompt, writes the stop record with its blank after it, and the exit
// cleanup writes the owed line feed.
TEST(RunFrameDeathTest, StopAfterAHeldPrompt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child works out this path again when it repeats the test, so the name must be the same in
  // both processes.
  const std::string path = ::testing::TempDir() + "run_frame_stop_console";
  ::unlink(path.c_str());
  auto stop_after_prompt = [&] {
    // Only the child's console_output is redirected, because the lambda runs there.
    console_output.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const Item prompt[] = {text(" Enter values "), stay_on_line()};
    write_items(console_output, prompt);
    run_stop();
  };
  EXPECT_EXIT(stop_after_prompt(), ::testing::ExitedWithCode(0), ::testing::Eq(""));
  // Two blanks stand before "Stop": the prompt's last one and the stop record's first. The line
  // end is there only once the child's cleanup has run, so the file is read after its exit.
  EXPECT_EQ(file_text(path), "Enter values  Stop - Program terminated.\r\n");
  ::unlink(path.c_str());
}

// /dev/full opens normally but refuses each write with ENOSPC. The error number is write_error, so
// fail_output passes the system error on and its line comes first.
TEST(RunFrameDeathTest, RefusedStopRecordIsError38) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        console_output.fd = ::open("/dev/full", O_WRONLY);
        run_stop();
      },
      ::testing::ExitedWithCode(38),
      starts_with(std::string("dialogue: ") + std::strerror(ENOSPC) +
                  "\ndialogue: severe (38): error during write, unit 6, file CONOUT$\n"));
}

}  // namespace
}  // namespace dialogue

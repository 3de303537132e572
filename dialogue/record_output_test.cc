/*
 * Checks the exact bytes that write_items, settling and finishing put on a descriptor, and the
 * line marks they leave in the Stream. The record tests give a local stream the write end of a
 * pipe, write, then drain the other end and compare. The ConsoleOutput tests do the same with the
 * console_output global, whose descriptor and marks are reset around each test because they carry
 * over from write to write. Draining consumes, so a comparison covers only what was written since
 * the drain before it. The death tests let a refused write end a child process and match its exit
 * status and message.
 */
#include "dialogue/record_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dialogue/run_frame.h"

namespace dialogue {
namespace {

// ---------------------------------------------------------------------------------------------
// Records on a pipe

struct Pipe {
  int read_end = -1;
  int write_end = -1;
};

// The read end is non-blocking so that drain can stop at an empty pipe: the test still holds the
// write end, so a blocking read would wait there instead of reporting the end.
Pipe make_pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe: " << errno;
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  return {fds[0], fds[1]};
}

// Everything written so far.
std::string drain(int fd) {
  std::string got;
  char chunk[4096];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    // An emptied pipe gives -1 with EAGAIN here, not 0, so both results end the loop.
    if (n <= 0) break;
    got.append(chunk, static_cast<std::size_t>(n));
  }
  return got;
}

// A stream of one test: it gives back its record's memory, which the programs keep for the run.
struct TestStream : Stream {
  ~TestStream() { std::free(record.data); }
};

// The unit and the name "out.dat" set here come back in the messages that the death tests match.
// Those tests copy the result into a plain Stream, which does not free its record.
TestStream pipe_stream(int fd, Discipline discipline) {
  TestStream s;
  s.fd = fd;
  s.id = {report_unit, "out.dat"};
  s.discipline = discipline;
  return s;
}

// The leading blank is the line control: it vanishes at the start of a line, gives way to an owed
// line feed, and is written after an open prompt. The trailing blank is plain text and stays.
constexpr Item prompt[] = {text(" Enter values "), stay_on_line()};

class RecordOnPipe : public ::testing::Test {
 protected:
  void SetUp() override { pipe_ = make_pipe(); }
  void TearDown() override {
    ::close(pipe_.read_end);
    ::close(pipe_.write_end);
  }
  std::string written() { return drain(pipe_.read_end); }
  Pipe pipe_;
};

using ConsoleRecord = RecordOnPipe;
using FileRecord = RecordOnPipe;

// Only the CR reaches the pipe. The line feed exists just as the mark, so the next output can
// decide how to pay it.
TEST_F(ConsoleRecord, FirstRecordLosesItsBlankAndOwesItsLineFeed) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::console);
  const Item title[] = {text(" Widebeam antenna directivity from beamwidths")};
  write_items(s, title);
  EXPECT_EQ(written(), "Widebeam antenna directivity from beamwidths\r");
  EXPECT_TRUE(s.owed_line_feed);
  EXPECT_FALSE(s.open_prompt);
}

// The mark is set by hand to stand for an earlier record. The line feed takes the place of the
// blank, and the new record then owes one of its own.
TEST_F(ConsoleRecord, NormalRecordAfterOwedLineFeed) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::console);
  s.owed_line_feed = true;
  const Item items[] = {text(" Second")};
  write_items(s, items);
  EXPECT_EQ(written(), "\nSecond\r");
  EXPECT_TRUE(s.owed_line_feed);
}

TEST_F(ConsoleRecord, NormalRecordAfterOpenPromptKeepsItsBlank) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::console);
  // With a prompt open the cursor stands behind its text, so the record continues that line and
  // its blank is printed as a separator.
  s.open_prompt = true;
  const Item items[] = {text(" Stop - Program terminated.")};
  write_items(s, items);
  EXPECT_EQ(written(), " Stop - Program terminated.\r");
  EXPECT_TRUE(s.owed_line_feed);
  EXPECT_FALSE(s.open_prompt);
}

TEST_F(ConsoleRecord, RecordBreaksInOneWrite) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::console);
  const Item items[] = {text(" Cardiod pattern directivity:    "), field(7, 2), record_break(),
                        text(" Gaussian beam directivity:      "), field(7, 2)};
  // A value is right-justified in its field: 7.29 in width 7 is three blanks and four characters,
  // which after the text's own four blanks makes seven blanks behind the colon.
  const float values[] = {7.29f, 7.09f};
  write_items(s, items, values);
  EXPECT_EQ(written(),
            "Cardiod pattern directivity:       7.29\r"
            "\nGaussian beam directivity:         7.09\r");
}

// Empty records count as a single blank: after a normal record LF CR; at the start CR; after
// an open prompt the blank is written.
TEST_F(ConsoleRecord, EmptyRecords) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::console);
  write_items(s, {});
  EXPECT_EQ(written(), "\r");
  // The break at the end closes the result and leaves an empty record behind it, which is written
  // too, as the second LF CR.
  const Item result[] = {text(" Pattern directivity:    "), field(7, 2), record_break()};
  const float value[] = {5.8f};
  write_items(s, result, value);
  EXPECT_EQ(written(), "\nPattern directivity:       5.80\r\n\r");
  // Two breaks separate three records, all empty here, so LF CR appears three times.
  const Item two_breaks[] = {record_break(), record_break()};
  write_items(s, two_breaks);
  EXPECT_EQ(written(), "\n\r\n\r\n\r");
  // The writes above left a line feed owed. It is cleared by hand so that the open prompt is the
  // only mark the next record sees.
  s.owed_line_feed = false;
  s.open_prompt = true;
  write_items(s, {});
  EXPECT_EQ(written(), " \r");
}

// A prompt is held and nothing is written; the next write continues its record on the same line.
TEST_F(ConsoleRecord, HeldPromptIsContinuedByTheNextWrite) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::console);
  const Item title[] = {text(" Title")};
  write_items(s, title);
  EXPECT_EQ(written(), "Title\r");
  const Item question[] = {text(" Generate output file? "), stay_on_line()};
  write_items(s, question);
  EXPECT_EQ(written(), "");
  EXPECT_TRUE(s.held);
  write_items(s, prompt);  // held again, both texts in one record
  EXPECT_EQ(written(), "");
  EXPECT_TRUE(s.held);
  // The line control is applied once, to the front of the joined record: the title's owed line
  // feed replaces the blank before "Generate". The blanks before "Enter" and "Cardiod" are inside
  // the record by now and stay, hence the double blanks in the expected text.
  const Item results[] = {text(" Cardiod:"), field(7, 2), record_break(), text(" Gaussian:"),
                          field(7, 2)};
  const float values[] = {1.0f, 2.0f};
  write_items(s, results, values);
  EXPECT_EQ(written(),
            "\nGenerate output file?  Enter values  Cardiod:   1.00\r"
            "\nGaussian:   2.00\r");
  EXPECT_FALSE(s.held);
}

// A break in the middle of a marked write ends the record, and the marker applies to the record
// it stands in.
TEST_F(ConsoleRecord, MarkerAppliesToTheLastRecordOnly) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::console);
  // The first marker is undone by the break after it, so "A" goes out as a normal record. Only "
  // B", which no break follows, is held.
  const Item items[] = {text(" A"), stay_on_line(), record_break(), text(" B"), stay_on_line()};
  write_items(s, items);
  EXPECT_EQ(written(), "A\r");
  EXPECT_TRUE(s.held);
  const Item after[] = {text(" C")};
  write_items(s, after);
  EXPECT_EQ(written(), "\nB C\r");
  // The break ends " D" normally and starts an empty record without a marker, so nothing is held
  // and a further LF CR follows.
  const Item marked_then_broken[] = {text(" D"), stay_on_line(), record_break()};
  write_items(s, marked_then_broken);
  EXPECT_EQ(written(), "\nD\r\n\r");
  EXPECT_FALSE(s.held);
}

TEST_F(ConsoleRecord, FieldsTakeTheValuesInOrder) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::console);
  // The repeat count makes the first field item take two values, 90 and -90, each eight wide. The
  // text between the items takes none, so -3 falls to the last field.
  const Item items[] = {text(" x"), field(8, 2, 2), text("|"), field(7, 2)};
  const float values[] = {90.0f, -90.0f, -3.0f};
  write_items(s, items, values);
  EXPECT_EQ(written(), "x   90.00  -90.00|  -3.00\r");
}

// A record has no length limit: the room of 1024 grows.
TEST_F(ConsoleRecord, LongRecordsGrow) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::console);
  // Each text is 5001 characters, so the record is composed of 5001 + 7 + 5001 = 10009. Only the
  // very first blank is dropped; the one opening the second text is ordinary content. Nothing
  // reads during the write, so the pipe has to take the whole record at once.
  const std::string long_text = " " + std::string(5000, 'x');
  const Item items[] = {text(long_text), field(7, 2), text(long_text)};
  const float value[] = {1.5f};
  write_items(s, items, value);
  EXPECT_EQ(written(), std::string(5000, 'x') + "   1.50" + long_text + "\r");
}

TEST_F(FileRecord, EveryCharacterThenCarriageReturnLineFeed) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::file);
  // The leading break ends an empty record first, which on a file is a bare CR LF without the
  // blank an empty console record stands for.
  const Item items[] = {record_break(), text(" Widebeam directivity from beamwidths")};
  write_items(s, items);
  EXPECT_EQ(written(), "\r\n Widebeam directivity from beamwidths\r\n");
  EXPECT_FALSE(s.owed_line_feed);
  write_items(s, {});
  EXPECT_EQ(written(), "\r\n");
}

TEST_F(FileRecord, ReportHeaderIs83Bytes) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::file);
  // Four breaks make five records, three of them empty. The texts have 37 and 36 characters and
  // the five line ends add 10, which gives 83.
  const Item header[] = {
      record_break(), text(" Widebeam directivity from beamwidths"), record_break(),
      record_break(), text(" Supplement to Quellmark by Dorvenne"),  record_break()};
  write_items(s, header);
  const std::string got = written();
  EXPECT_EQ(got,
            "\r\n Widebeam directivity from beamwidths\r\n\r\n"
            " Supplement to Quellmark by Dorvenne\r\n\r\n");
  EXPECT_EQ(got.size(), 83u);
}

TEST_F(FileRecord, EchoRecordIs61Characters) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::file);
  // The parts are 25 characters of text, two fields of 8, 13 characters of text and a field of 7:
  // 25 + 16 + 13 + 7 = 61. The CR LF comes on top.
  const Item echo[] = {text(" E-, H-plane beamwidths: "), field(8, 2, 2), text(" Level (dB): "),
                       field(7, 2)};
  const float values[] = {90.0f, 90.0f, -3.0f};
  write_items(s, echo, values);
  const std::string got = written();
  EXPECT_EQ(got, " E-, H-plane beamwidths:    90.00   90.00 Level (dB):   -3.00\r\n");
  EXPECT_EQ(got.size(), 61u + 2u);
}

// The marker holds nothing on a file: the record is written as a normal one.
TEST_F(FileRecord, MarkerDoesNotHold) {
  TestStream s = pipe_stream(pipe_.write_end, Discipline::file);
  write_items(s, prompt);
  EXPECT_EQ(written(), " Enter values \r\n");
  EXPECT_FALSE(s.held);
  // A second write shows that nothing was carried over: it starts a record of its own instead of
  // continuing the prompt.
  const Item next[] = {text(" Next")};
  write_items(s, next);
  EXPECT_EQ(written(), " Next\r\n");
}

TEST(DiscardRecord, WritesNothingAndNeverFails) {
  TestStream s;
  // A write attempted on this descriptor would be refused, and write_items would then end the run.
  // Reaching SUCCEED is therefore the check itself.
  s.fd = -1;
  s.discipline = Discipline::discard;
  const Item items[] = {text(" x"), record_break(), text(" y")};
  write_items(s, items);
  SUCCEED();
}

// Each record is one write request: a sequenced-packet socket keeps the requests apart.
TEST(RecordRequests, OneRequestPerRecord) {
  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  // Both streams share one socket but keep their own marks, so the line feed the console still
  // owes does not show up before the first file record.
  TestStream console = pipe_stream(fds[1], Discipline::console);
  TestStream file = pipe_stream(fds[1], Discipline::file);
  const Item items[] = {text(" One"), record_break(), text(" Two"), record_break()};
  write_items(console, items);
  write_items(file, items);
  std::vector<std::string> requests;
  char packet[256];
  // A read returns one packet at a time, and the loop ends when the non-blocking socket has none
  // left.
  for (ssize_t n; (n = ::read(fds[0], packet, sizeof packet)) > 0;)
    requests.emplace_back(packet, static_cast<std::size_t>(n));
  // An owed line feed travels in the same request as the record after it ("\nTwo\r"), not as a
  // request of its own. The last break adds an empty record to both streams.
  const std::vector<std::string> expected = {"One\r",    "\nTwo\r",  "\n\r",
                                             " One\r\n", " Two\r\n", "\r\n"};
  EXPECT_EQ(requests, expected);
  ::close(fds[0]);
  ::close(fds[1]);
}

// ---------------------------------------------------------------------------------------------
// The console-output global: prompts, settling and the end of the run

class ConsoleOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    pipe_ = make_pipe();
    reset(pipe_.write_end);
  }
  void TearDown() override {
    // The global outlives the test, so it goes back to descriptor 1 before the pipe it points at
    // is closed.
    reset(1);
    ::close(pipe_.read_end);
    ::close(pipe_.write_end);
  }
  // Clears the marks along with the descriptor, since a mark left by one test would change the
  // first bytes of the next. Setting the size to 0 empties the record but leaves its memory in
  // place for reuse.
  static void reset(int fd) {
    console_output.fd = fd;
    console_output.owed_line_feed = false;
    console_output.open_prompt = false;
    console_output.held = false;
    console_output.record.size = 0;
  }
  std::string written() { return drain(pipe_.read_end); }
  Pipe pipe_;
};

TEST_F(ConsoleOutput, PromptWhenClear) {
  write_items(console_output, prompt);
  EXPECT_EQ(written(), "");
  // Releasing writes the prompt without a CR and turns "held" into "open prompt", so a later
  // record knows that it continues a line.
  release_held_prompt();
  EXPECT_EQ(written(), "Enter values ");
  EXPECT_TRUE(console_output.open_prompt);
  EXPECT_FALSE(console_output.owed_line_feed);
  EXPECT_FALSE(console_output.held);
  release_held_prompt();  // nothing held any more
  EXPECT_EQ(written(), "");
}

TEST_F(ConsoleOutput, PromptAfterOwedLineFeed) {
  const Item title[] = {text(" Title")};
  write_items(console_output, title);
  write_items(console_output, prompt);
  // The release pays the title's line feed in place of the prompt's blank, so the prompt stands on
  // a fresh line and nothing is owed afterwards.
  release_held_prompt();
  EXPECT_EQ(written(), "Title\r\nEnter values ");
  EXPECT_TRUE(console_output.open_prompt);
  EXPECT_FALSE(console_output.owed_line_feed);
}

TEST_F(ConsoleOutput, PromptAfterOpenPrompt) {
  write_items(console_output, prompt);
  release_held_prompt();
  EXPECT_EQ(written(), "Enter values ");
  write_items(console_output, prompt);
  // This second prompt follows an open one on the same line, so unlike the first it keeps its
  // leading blank.
  release_held_prompt();
  EXPECT_EQ(written(), " Enter values ");
  EXPECT_TRUE(console_output.open_prompt);
}

// The stop record after a prompt that the stop released is written with its leading blank.
TEST_F(ConsoleOutput, NormalRecordAfterReleasedPrompt) {
  write_items(console_output, prompt);
  release_held_prompt();
  const Item stop[] = {text(" Stop - Program terminated.")};
  write_items(console_output, stop);
  EXPECT_EQ(written(), "Enter values  Stop - Program terminated.\r");
  EXPECT_TRUE(console_output.owed_line_feed);
  EXPECT_FALSE(console_output.open_prompt);
}

TEST_F(ConsoleOutput, SettlingWritesTheOwedLineFeedAlone) {
  const Item title[] = {text(" Title")};
  write_items(console_output, title);
  EXPECT_EQ(written(), "Title\r");
  // Nothing is held here, so settling has only the line feed to write. It clears the mark as well,
  // and the next record must not bring another one.
  EXPECT_EQ(settle_console().line_feed_errno, 0);
  EXPECT_EQ(written(), "\n");
  EXPECT_FALSE(console_output.owed_line_feed);
  const Item result[] = {text(" Result")};
  write_items(console_output, result);
  EXPECT_EQ(written(), "Result\r");  // the operator's Enter ended the line
}

TEST_F(ConsoleOutput, SettlingReleasesThePromptAndClearsIt) {
  const Item title[] = {text(" Title")};
  write_items(console_output, title);
  write_items(console_output, prompt);
  // The released prompt already carries the owed line feed, so settling adds none of its own. It
  // also clears the open-prompt mark that release_held_prompt alone would leave set.
  EXPECT_EQ(settle_console().line_feed_errno, 0);
  EXPECT_EQ(written(), "Title\r\nEnter values ");
  EXPECT_FALSE(console_output.open_prompt);
  EXPECT_FALSE(console_output.owed_line_feed);
  EXPECT_EQ(settle_console().line_feed_errno, 0);  // nothing owed, nothing held
  EXPECT_EQ(written(), "");
}

TEST_F(ConsoleOutput, FinishWritesTheOwedLineFeed) {
  const Item title[] = {text(" Title")};
  write_items(console_output, title);
  EXPECT_EQ(finish_console(), 0);
  EXPECT_EQ(written(), "Title\r\n");
  EXPECT_FALSE(console_output.owed_line_feed);
  // Finishing again is harmless because the first call cleared the mark: no second line feed is
  // written.
  EXPECT_EQ(finish_console(), 0);
  EXPECT_EQ(written(), "");
}

TEST_F(ConsoleOutput, FinishDropsAHeldPrompt) {
  const Item title[] = {text(" Title")};
  write_items(console_output, title);
  EXPECT_EQ(written(), "Title\r");
  write_items(console_output, prompt);
  EXPECT_EQ(finish_console(), 0);
  EXPECT_EQ(written(), "\n");  // the title's line feed, never the prompt
  EXPECT_FALSE(console_output.held);
  write_items(console_output, title);  // the dropped prompt does not come back
  EXPECT_EQ(written(), "Title\r");
}

TEST_F(ConsoleOutput, FinishAfterPromptWritesNothing) {
  write_items(console_output, prompt);
  release_held_prompt();
  EXPECT_EQ(written(), "Enter values ");
  // A released prompt owes no line feed, so the end of the run leaves the cursor behind it.
  EXPECT_EQ(finish_console(), 0);
  EXPECT_EQ(written(), "");
}

// An interactive run, with the settling of each read between the writes.
TEST_F(ConsoleOutput, InteractiveRun) {
  const Item question[] = {text(" Widebeam antenna directivity from beamwidths"), record_break(),
                           text(" Generate output file? "), stay_on_line()};
  const Item input[] = {text(" Enter E-, H-plane beamwidths, level (dB) (0 terminates) "),
                        stay_on_line()};
  const Item two[] = {text(" Cardiod pattern directivity:    "), field(7, 2), record_break(),
                      text(" Gaussian beam directivity:      "), field(7, 2)};
  const Item third[] = {text(" Cos**N pattern directivity:     "), field(7, 2)};
  const float both[] = {7.29f, 7.09f};
  const float one[] = {7.77f};
  write_items(console_output, question);
  // Each settling leaves the line clear, so the following write loses its blank and gets no line
  // feed in front. That is why the second prompt and the first result follow a prompt directly in
  // the expected text.
  settle_console();
  write_items(console_output, input);
  settle_console();
  write_items(console_output, two, both);
  // No read comes between these writes, so the line feed owed by the Gaussian record is paid here,
  // and the one owed by this record by the last prompt.
  write_items(console_output, third, one);
  write_items(console_output, input);
  settle_console();
  EXPECT_EQ(written(),
            "Widebeam antenna directivity from beamwidths\r"
            "\nGenerate output file? "
            "Enter E-, H-plane beamwidths, level (dB) (0 terminates) "
            "Cardiod pattern directivity:       7.29\r"
            "\nGaussian beam directivity:         7.09\r"
            "\nCos**N pattern directivity:        7.77\r"
            "\nEnter E-, H-plane beamwidths, level (dB) (0 terminates) ");
}

// The same run with standard input redirected: nothing settles, and the held prompts run into
// the first result record.
TEST_F(ConsoleOutput, RedirectedRun) {
  const Item question[] = {text(" Widebeam antenna directivity from beamwidths"), record_break(),
                           text(" Generate output file? "), stay_on_line()};
  const Item input[] = {text(" Enter E-, H-plane beamwidths, level (dB) (0 terminates) "),
                        stay_on_line()};
  const Item two[] = {text(" Cardiod pattern directivity:    "), field(7, 2), record_break(),
                      text(" Gaussian beam directivity:      "), field(7, 2)};
  const float both[] = {7.29f, 7.09f};
  write_items(console_output, question);
  write_items(console_output, input);
  write_items(console_output, two, both);
  // This prompt is held when the run ends, so finishing drops it and writes only the line feed
  // owed by the Gaussian record, the last byte expected.
  write_items(console_output, input);
  finish_console();
  EXPECT_EQ(written(),
            "Widebeam antenna directivity from beamwidths\r"
            "\nGenerate output file?  Enter E-, H-plane beamwidths, level (dB) (0 terminates) "
            " Cardiod pattern directivity:       7.29\r"
            "\nGaussian beam directivity:         7.09\r"
            "\n");
}

TEST_F(ConsoleOutput, RefusedLineFeedsReturnTheirErrno) {
  // Writes to this device fail with ENOSPC, which gives the refused line feed a known errno.
  int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  console_output.fd = full;
  console_output.owed_line_feed = true;
  EXPECT_EQ(settle_console().line_feed_errno, ENOSPC);
  EXPECT_FALSE(console_output.owed_line_feed);
  // Settling cleared the mark although the write was refused, so it has to be set again for
  // finish_console to have something to write. Finishing clears it on refusal too, so the line
  // feed is not tried twice.
  console_output.owed_line_feed = true;
  EXPECT_EQ(finish_console(), ENOSPC);
  EXPECT_FALSE(console_output.owed_line_feed);
  ::close(full);
}

// ---------------------------------------------------------------------------------------------
// Refused writes end the run: error 38, or 47 on a file opened for reading only. The status is
// 0xC0000000 plus the number, of which the exit status keeps the low eight bits.

TEST(RecordOutputDeathTest, RefusedWriteIsError38) {
  // In this style the child runs the test program anew up to this statement instead of going on
  // from a bare fork. The status 0xC0000026 keeps 0x26 in its low eight bits, which is 38.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Stream s = pipe_stream(::open("/dev/full", O_WRONLY), Discipline::file);
        const Item items[] = {text(" x")};
        write_items(s, items);
      },
      ::testing::ExitedWithCode(38), "severe \\(38\\): error during write, unit 66, file out.dat");
}

TEST(RecordOutputDeathTest, ReadOnlyFileIsError47) {
  // The stream does not learn its mode from the descriptor: read_only is set by hand below.
  // Without it the write would be tried, refused by the system and reported as 38.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Stream s = pipe_stream(::open("/dev/null", O_RDONLY), Discipline::file);
        s.read_only = true;
        const Item items[] = {text(" x")};
        write_items(s, items);
      },
      ::testing::ExitedWithCode(47),
      "severe \\(47\\): write to READONLY file, unit 66, file out.dat");
}

TEST(RecordOutputDeathTest, RefusedConsoleWriteIsError38OnStream6) {
  // The descriptor is changed in the child process only, so the global of the parent needs no
  // reset. Unit and name come from the global's own id, and the dollar sign is escaped because it
  // would otherwise anchor the pattern.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        console_output.fd = ::open("/dev/full", O_WRONLY);
        const Item items[] = {text(" x")};
        write_items(console_output, items);
      },
      ::testing::ExitedWithCode(38), "severe \\(38\\): error during write, unit 6, file CONOUT\\$");
}

}  // namespace
}  // namespace dialogue

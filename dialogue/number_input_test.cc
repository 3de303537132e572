#include "dialogue/number_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "dialogue/console_input.h"
#include "dialogue/record_output.h"
#include "dialogue/run_frame.h"
#include "dialogue/test_input.h"

namespace dialogue {
namespace {

// What the targets hold before each read, so that "old" shows.
constexpr float old_e = 11, old_h = 22, old_l = 33;

struct Row {
  std::string input;
  int error;
  float e, h, l;  // after the read, failed or not
};

std::uint32_t bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

void expect_rows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "input \"" << row.input << "\"");
    PipeInput input(row.input);
    float e = old_e, h = old_h, l = old_l;
    EXPECT_EQ(scan_number_list(input.reader, {{&e, &h, &l}}), row.error);
    EXPECT_EQ(bits(e), bits(row.e)) << e;
    EXPECT_EQ(bits(h), bits(row.h)) << h;
    EXPECT_EQ(bits(l), bits(row.l)) << l;
  }
}

std::string repeated(char c, std::size_t n) {
  return std::string(n, c);
}

// The number list forms, row by row.
TEST(NumberList, Separators) {
  expect_rows({
      {"45 60 10\n", 0, 45, 60, 10},
      {"45,60,10\n", 0, 45, 60, 10},
      {"45 , 60 , 10\n", 0, 45, 60, 10},
      {"45,60 10\n", 0, 45, 60, 10},
      {"45\t60\t10\n", 0, 45, 60, 10},
      {"45\n60 10\n", 0, 45, 60, 10},
      {"45\n\n  \t \n60 10\n", 0, 45, 60, 10},
      {"45 60 10 99 abc\n", 0, 45, 60, 10},
  });
}

TEST(NumberList, NullValuesAndSlash) {
  expect_rows({
      {",60,10\n", 0, old_e, 60, 10},
      {"45,,10\n", 0, 45, old_h, 10},
      {"45, ,10\n", 0, 45, old_h, 10},
      {"45,60,\n10\n", 0, 45, 60, 10},
      {"45,60,,\n", 0, 45, 60, old_l},
      {"45\n,10\n", 0, 45, old_h, 10},
      {"/\n", 0, old_e, old_h, old_l},
      {"45 /\n", 0, 45, old_h, old_l},
      {"45/\n", 0, 45, old_h, old_l},
      {"45,/\n", 0, 45, old_h, old_l},
      {"45 60/10\n", 0, 45, 60, old_l},
  });
}

TEST(NumberList, RepeatForms) {
  expect_rows({
      {"3*45\n", 0, 45, 45, 45},
      {"2*45 10\n", 0, 45, 45, 10},
      {"2* 10\n", 0, old_e, old_h, 10},
      {"2*,10\n", 0, old_e, old_h, 10},
      {"2*\t10\n", 0, old_e, old_h, 10},
      {"2*\n10\n", 0, old_e, old_h, 10},
      {"3*\n", 0, old_e, old_h, old_l},
      {"0*5 6 7\n", 0, 5, 6, 7},
      {"-1*5 6 7\n", 0, 5, 6, 7},
      {"1*5 6 7\n", 0, 5, 6, 7},
      {"+2*5 6\n", 0, 5, 5, 6},
      {"2*T 5\n", 0, -1, -1, 5},
      {"2*(7,1) 5\n", 0, 7, 7, 5},
      {"2*/\n", 0, old_e, old_h, old_l},
      {"5*1\n", 0, 1, 1, 1},
  });
}

// The repeat count is a signed 32-bit whole number.
TEST(NumberList, RepeatCountBounds) {
  expect_rows({
      {"2147483647*5\n", 0, 5, 5, 5},
      {"+2147483647*5\n", 0, 5, 5, 5},
      {"2147483648*5\n", 64, old_e, old_h, old_l},
      {"-2147483648*5 6 7\n", 0, 5, 6, 7},
      {"-2147483649*5 6 7\n", 64, old_e, old_h, old_l},
      {"99999999999999999999*5\n", 64, old_e, old_h, old_l},
      {"00000000002147483647*5\n", 0, 5, 5, 5},
      {"*5\n", 59, old_e, old_h, old_l},
      {"+*5\n", 64, old_e, old_h, old_l},
      {"-*5\n", 64, old_e, old_h, old_l},
      {"2.5*3\n", 64, old_e, old_h, old_l},
      {"1e2*5\n", 64, old_e, old_h, old_l},
      {"2*'x'\n", 64, old_e, old_h, old_l},
  });
}

TEST(NumberList, WrittenForms) {
  expect_rows({
      {"1e2 1E+2 1d2\n", 0, 100, 100, 100},
      {"1q2 1+2 .1e3\n", 0, 100, 100, 100},
      {"100. +100 0100\n", 0, 100, 100, 100},
      {"1.5e -0 7\n", 0, 1.5f, -0.0f, 7},
      {"1e38 1 1\n", 0, 1e38f, 1, 1},
      {"1e-50 1 1\n", 0, 0, 1, 1},
      {"." + repeated('0', 50) + "1 1 1\n", 0, 0, 1, 1},
      // 30 digits convert as their first 27: 1.23456789012345678901234567e29.
      {"123456789012345678901234567890 1 1\n", 0, std::bit_cast<float>(0x6fc77488u), 1, 1},
      {"T .true. F\n", 0, -1, -1, 0},
      {"Tomato .F. fred\n", 0, -1, 0, 0},
      {"1 000 5\n", 0, 1, 0, 5},
  });
}

TEST(NumberList, Malformed) {
  const char* words[] = {"abc",      "e5", "--1", "1.2.3", "1e5e3", "NaN", "Inf",
                         "Infinity", "+",  ".",   ")",     "*5",    "45#"};
  for (const char* word : words) expect_rows({{std::string(word) + "\n", 59, old_e, old_h, old_l}});
  const char* unconvertible[] = {"3.5e38", "1e39", "1-2-3", "1e5.5", "2.5*3", "'45'", "\"45\""};
  for (const char* word : unconvertible)
    expect_rows({{std::string(word) + "\n", 64, old_e, old_h, old_l}});
  // Targets before the failing one already hold their values.
  expect_rows({{"45 60 abc\n", 59, 45, 60, old_l}, {"45 1e39\n", 64, 45, old_h, old_l}});
}

TEST(NumberList, EndOfInput) {
  expect_rows({
      {"45 60\n", 24, 45, 60, old_l},
      {"45 60\n\x1a\n", 24, 45, 60, old_l},
      {"45 60\n\x1a\r\n", 24, 45, 60, old_l},
      {"", 24, old_e, old_h, old_l},
      {"45 60 10", 24, old_e, old_h, old_l},  // a last line without LF is not delivered
      {"45\n60 10", 24, 45, old_h, old_l},
  });
}

TEST(NumberList, CarriageReturns) {
  expect_rows({
      {"45 60 10\r\n", 0, 45, 60, 10},
      {"45\r\n60\r\n10\r\n", 0, 45, 60, 10},
      {"\r\n45 60 10\r\n", 0, 45, 60, 10},
      {"45,\r\n,10\r\n", 0, 45, old_h, 10},
      {"45\r 60 10\n", 59, old_e, old_h, old_l},  // a CR elsewhere is an ordinary character
      {"45 60 1\r0\n", 59, 45, 60, old_l},
      {"\r45 60 10\n", 59, old_e, old_h, old_l},
      {"45 60 10\r\r\n", 59, 45, 60, old_l},
  });
}

TEST(NumberList, QuotedText) {
  expect_rows({
      {"'abc\n", 24, old_e, old_h, old_l},  // end of input inside quoted text
      {"45 'abc\ndef\n", 24, 45, old_h, old_l},
      {"'abc\ndef' 1 2\n", 64, old_e, old_h, old_l},
      {"'it''s'\n", 64, old_e, old_h, old_l},
      {"'a\"b'\n", 64, old_e, old_h, old_l},
      {"\"a'b\"\n", 64, old_e, old_h, old_l},
      {"'" + repeated('x', 2049) + "'\n", 64, old_e, old_h, old_l},
      {"'" + repeated('x', 2050) + "'\n", 59, old_e, old_h, old_l},
      {"'" + repeated('x', 2048) + "'''\n", 64, old_e, old_h, old_l},  // '' is one character
      {"'" + repeated('x', 2049) + "'''\n", 59, old_e, old_h, old_l},
      // Line ends add nothing to the text.
      {"'" + repeated('x', 1024) + "\n" + repeated('x', 1025) + "'\n", 64, old_e, old_h, old_l},
      {"'" + repeated('x', 1025) + "\n" + repeated('x', 1025) + "'\n", 59, old_e, old_h, old_l},
  });
}

// The pair form: (number,number) with nothing but the allowed characters in its second half.
TEST(NumberList, PairForms) {
  expect_rows({
      {"(45,0.5) 60 10\n", 0, 45, 60, 10},
      {"(45, 0.5)\n", 59, old_e, old_h, old_l},  // a blank after the comma
      {"(45)\n", 59, old_e, old_h, old_l},
      {"(45 ,0.5) 60 10\n", 0, 45, 60, 10},
      {"(45\t,0.5) 60 10\n", 0, 45, 60, 10},
      {"(45\n,0.5) 60 10\n", 0, 45, 60, 10},  // the line may end before the comma
      {"(45\n\n  ,0.5) 60 10\n", 0, 45, 60, 10},
      {"( 45,1) 60 10\n", 0, 45, 60, 10},
      {"(\n45,1) 60 10\n", 0, 45, 60, 10},
      {"(-45,1) 60 10\n", 0, -45, 60, 10},
      {"(45,+1.5e3) 6 7\n", 0, 45, 6, 7},
      {"(45,-1.D) 6 7\n", 0, 45, 6, 7},
      {"(45,1.) 6 7\n", 0, 45, 6, 7},
      {"(45,1q) 6 7\n", 0, 45, 6, 7},
      {"(45,0.5)60 10\n", 0, 45, 60, 10},
      {"(45,0.5 ) 60 10\n", 59, old_e, old_h, old_l},  // a blank before the )
      {"(45,0.5\n) 60 10\n", 59, old_e, old_h, old_l},
      {"((45,1)\n", 59, old_e, old_h, old_l},
      {"(45,1e+3)\n", 59, old_e, old_h, old_l},
      {"(45,.5)\n", 59, old_e, old_h, old_l},
      {"(45,a)\n", 59, old_e, old_h, old_l},
      {"(45,,1)\n", 59, old_e, old_h, old_l},
      {"(45,1e3e3)\n", 59, old_e, old_h, old_l},
      {"(45,1\n", 59, old_e, old_h, old_l},
      {"(45 60\n", 59, old_e, old_h, old_l},
      {"(abc,1)\n", 59, old_e, old_h, old_l},
      {"(1e39,1)\n", 64, old_e, old_h, old_l},
      {"(45,1) (60,2) (10,3)\n", 0, 45, 60, 10},
      {"(45\n", 24, old_e, old_h, old_l},
  });
}

// A comma at the start of a continuation line is a null value, even after a value.
TEST(NumberList, CommaOpeningAContinuationLine) {
  expect_rows({
      {"45 60\n,\n", 0, 45, 60, old_l},
      {"45 60\n,10\n", 0, 45, 60, old_l},
      {"45,\n,10\n", 0, 45, old_h, 10},
      {"45\n  ,  10\n", 0, 45, old_h, 10},
      {"45 ,\n , 10\n", 0, 45, old_h, 10},
      {"45,\n60,\n10\n", 0, 45, 60, 10},
      {"45,\n\n60 10\n", 0, 45, 60, 10},
  });
}

// Each read starts on a new line: the rest of the line and a repeat count left over are dropped.
TEST(NumberList, NextReadStartsOnANewLine) {
  PipeInput input("45 60 10 99 abc\n1 2 3\n4*7\n4 5 6\n/ 9\n8 /\n");
  float e = old_e, h = old_h, l = old_l;
  ASSERT_EQ(scan_number_list(input.reader, {{&e, &h, &l}}), 0);
  EXPECT_EQ(e, 45);
  ASSERT_EQ(scan_number_list(input.reader, {{&e, &h, &l}}), 0);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(l, 3);
  ASSERT_EQ(scan_number_list(input.reader, {{&e, &h, &l}}), 0);
  EXPECT_EQ(l, 7);
  ASSERT_EQ(scan_number_list(input.reader, {{&e, &h, &l}}), 0);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(l, 6);
  ASSERT_EQ(scan_number_list(input.reader, {{&e, &h, &l}}), 0);
  EXPECT_EQ(e, 4);
  ASSERT_EQ(scan_number_list(input.reader, {{&e, &h, &l}}), 0);
  EXPECT_EQ(e, 8);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(scan_number_list(input.reader, {{&e, &h, &l}}), 24);
}

// ---------------------------------------------------------------------------------------------
// The line reader on redirected input

TEST(LineReader, LinesWithoutTheirEnds) {
  PipeInput input(
      "one\r\ntwo\n\n\r\nthree\r\r\n\x1a"
      "5\n5\x1a\n\x1a\n");
  std::string_view line;
  const char* expected[] = {"one",
                            "two",
                            "",
                            "",
                            "three\r",
                            "\x1a"
                            "5",
                            "5\x1a"};
  for (const char* want : expected) {
    ASSERT_EQ(read_line(input.reader, &line), 0);
    EXPECT_EQ(line, want);
  }
  EXPECT_EQ(read_line(input.reader, &line), 24);  // the single byte 26
}

TEST(LineReader, LastLineWithoutLineFeedIsNotDelivered) {
  PipeInput input("first\nlast");
  std::string_view line;
  ASSERT_EQ(read_line(input.reader, &line), 0);
  EXPECT_EQ(line, "first");
  EXPECT_EQ(read_line(input.reader, &line), 24);
}

TEST(LineReader, ControlZAloneIsEndOfInput) {
  for (const char* text : {"\x1a\n", "\x1a\r\n"}) {
    PipeInput input(text);
    std::string_view line;
    EXPECT_EQ(read_line(input.reader, &line), 24);
  }
}

// Redirected input is read a byte at a time: nothing beyond the line leaves the stream.
TEST(LineReader, TakesNothingBeyondTheLine) {
  PipeInput input("1 2 3\nREST");
  std::string_view line;
  ASSERT_EQ(read_line(input.reader, &line), 0);
  EXPECT_EQ(line, "1 2 3");
  EXPECT_EQ(input.reader.ahead_end, input.reader.ahead_begin);
  std::string rest;
  char c;
  while (::read(input.fd(), &c, 1) == 1) rest += c;
  EXPECT_EQ(rest, "REST");
}

TEST(LineReader, VeryLongLine) {
  const std::string long_line(3 * 1024 * 1024 + 17, 'x');
  PipeInput input(long_line + "\r\nshort\n");
  std::string_view line;
  ASSERT_EQ(read_line(input.reader, &line), 0);
  EXPECT_EQ(line.size(), long_line.size());
  EXPECT_EQ(line, long_line);
  ASSERT_EQ(read_line(input.reader, &line), 0);
  EXPECT_EQ(line, "short");
}

TEST(LineReader, LongLineOfNumbers) {
  std::string text = std::string(1024 * 1024, ' ') + "45" + std::string(5000, '\t') + "60 10\n";
  PipeInput input(text);
  float e = old_e, h = old_h, l = old_l;
  EXPECT_EQ(scan_number_list(input.reader, {{&e, &h, &l}}), 0);
  EXPECT_EQ(e, 45);
  EXPECT_EQ(h, 60);
  EXPECT_EQ(l, 10);
}

// A read the system refuses is error 39 with its errno.
TEST(LineReader, RefusedReadIsError39) {
  int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  LineReader reader;
  open_line_reader(reader, fd);
  std::string_view line;
  EXPECT_EQ(read_line(reader, &line), 39);
  EXPECT_EQ(reader.os_error, EBADF);
  ::close(fd);
  std::free(reader.buffer.data);
}

void on_alarm(int) {}

// A read that a signal aborts is error 39 with EINTR (after giving up the processor once).
TEST(LineReader, InterruptedReadIsError39) {
  struct sigaction action {};
  struct sigaction before {};
  action.sa_handler = on_alarm;  // without SA_RESTART, so that the read fails
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);  // the write end stays open: the read waits
  LineReader reader;
  open_line_reader(reader, fds[0]);
  pthread_t reading = ::pthread_self();
  std::thread interrupter([reading] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::pthread_kill(reading, SIGUSR1);
  });
  std::string_view line;
  EXPECT_EQ(read_line(reader, &line), 39);
  EXPECT_EQ(reader.os_error, EINTR);
  interrupter.join();
  ::sigaction(SIGUSR1, &before, nullptr);
  ::close(fds[0]);
  ::close(fds[1]);
  std::free(reader.buffer.data);
}

TEST(LineReader, RedirectedInputNeverSettles) {
  PipeInput input("1 2 3\n");
  LineReader& reader = input.reader;
  open_line_reader(reader, input.fd());
  EXPECT_FALSE(reader.interactive);
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC | O_NONBLOCK), 0);
  console_output.fd = out[1];
  const Item prompt[] = {text(" Enter values "), stay_on_line()};
  write_items(console_output, prompt);
  settle_before_read(reader, console_input_id);
  char got[64];
  EXPECT_EQ(::read(out[0], got, sizeof got), -1);  // nothing released
  EXPECT_TRUE(console_output.held);
  console_output.fd = 1;
  console_output.owed_line_feed = console_output.open_prompt = console_output.held = false;
  ::close(out[0]);
  ::close(out[1]);
}

// ---------------------------------------------------------------------------------------------
// The line reader on a pseudo-terminal: a request per line, read-ahead, end of input

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    termios mode{};
    ASSERT_EQ(::tcgetattr(slave_, &mode), 0);
    // No echo to fill the master's side, and 26 is an ordinary byte rather than the suspend key.
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ISIG);
    ASSERT_EQ(::tcsetattr(slave_, TCSANOW, &mode), 0);
  }
  void TearDown() override {
    if (master_ >= 0) ::close(master_);
    ::close(slave_);
    std::free(reader_.buffer.data);
  }
  void raw() {
    termios mode{};
    ::tcgetattr(slave_, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(slave_, TCSANOW, &mode);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Waits until the slave has count bytes to read, so that one request can take them all.
  void wait_for(int count) {
    for (int i = 0; i < 2000; ++i) {
      int ready = 0;
      ::ioctl(slave_, FIONREAD, &ready);
      if (ready >= count) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the terminal did not deliver " << count << " bytes";
  }
  int master_ = -1;
  int slave_ = -1;
  LineReader reader_;
};

TEST_F(Terminal, IsInteractive) {
  open_line_reader(reader_, slave_);
  EXPECT_TRUE(reader_.interactive);
}

TEST_F(Terminal, OneLinePerRequest) {
  open_line_reader(reader_, slave_);
  type("45 60\n10\n");
  std::string_view line;
  ASSERT_EQ(read_line(reader_, &line), 0);
  EXPECT_EQ(line, "45 60");
  ASSERT_EQ(read_line(reader_, &line), 0);
  EXPECT_EQ(line, "10");
}

// A request that returns several lines keeps the rest for the next call, which reads nothing.
TEST_F(Terminal, ReadAheadServesTheNextLine) {
  raw();
  type("a\nbc\n");
  wait_for(5);
  ::fcntl(slave_, F_SETFL, ::fcntl(slave_, F_GETFL) | O_NONBLOCK);  // a further read would fail
  open_line_reader(reader_, slave_);
  std::string_view line;
  ASSERT_EQ(read_line(reader_, &line), 0);
  EXPECT_EQ(line, "a");
  EXPECT_EQ(reader_.ahead_end - reader_.ahead_begin, 3u);
  ASSERT_EQ(read_line(reader_, &line), 0);
  EXPECT_EQ(line, "bc");
  EXPECT_EQ(read_line(reader_, &line), 39);  // nothing more: EAGAIN
  EXPECT_EQ(reader_.os_error, EAGAIN);
}

// The number list's second read takes its line from the read-ahead of the first.
TEST_F(Terminal, NumberListsFromTheReadAhead) {
  raw();
  type("1 2 3\n4 5 6\n");
  wait_for(12);
  open_line_reader(reader_, slave_);
  float e = old_e, h = old_h, l = old_l;
  ASSERT_EQ(scan_number_list(reader_, {{&e, &h, &l}}), 0);
  EXPECT_EQ(l, 3);
  ASSERT_EQ(scan_number_list(reader_, {{&e, &h, &l}}), 0);
  EXPECT_EQ(e, 4);
  EXPECT_EQ(l, 6);
}

// A partial line without its end gets a line feed when the request returned less than asked.
TEST_F(Terminal, LineWithoutItsEnd) {
  raw();
  type("abc");
  wait_for(3);
  open_line_reader(reader_, slave_);
  std::string_view line;
  ASSERT_EQ(read_line(reader_, &line), 0);
  EXPECT_EQ(line, "abc");
}

// End of input typed in the middle of a line (^D) hands over the line without its end; ^D at
// the start of a line is end of input.
TEST_F(Terminal, EndOfInputKey) {
  open_line_reader(reader_, slave_);
  type("abc\x04");
  std::string_view line;
  ASSERT_EQ(read_line(reader_, &line), 0);
  EXPECT_EQ(line, "abc");
  type("\x04");
  EXPECT_EQ(read_line(reader_, &line), 24);
}

TEST_F(Terminal, ControlZLine) {
  open_line_reader(reader_, slave_);
  type("\x1a\n");
  std::string_view line;
  EXPECT_EQ(read_line(reader_, &line), 24);
}

// A line longer than the first request: the buffer doubles and the reading goes on.
TEST_F(Terminal, LongLine) {
  open_line_reader(reader_, slave_);
  const std::string long_line(3000, 'y');
  type(long_line + "\n");
  std::string_view line;
  ASSERT_EQ(read_line(reader_, &line), 0);
  EXPECT_EQ(line, long_line);
}

TEST_F(Terminal, HungUpTerminalIsEndOfInput) {
  open_line_reader(reader_, slave_);
  ::close(master_);
  master_ = -1;
  std::string_view line;
  EXPECT_EQ(read_line(reader_, &line), 24);
}

// Settling before a read releases the held prompt onto console output; it needs an
// interactive reader that settles. The reads of further lines write nothing more.
TEST_F(Terminal, SettlingReleasesTheHeldPrompt) {
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC | O_NONBLOCK), 0);
  console_output.fd = out[1];
  console_output.owed_line_feed = console_output.open_prompt = console_output.held = false;
  const Item title[] = {text(" Title")};
  const Item prompt[] = {text(" Enter values "), stay_on_line()};
  write_items(console_output, title);
  write_items(console_output, prompt);
  open_line_reader(reader_, slave_);
  settle_before_read(reader_, console_input_id);
  type("45\n\n \t\n60 10\n");  // the read waits over further lines with no new prompt
  float e = old_e, h = old_h, l = old_l;
  EXPECT_EQ(scan_number_list(reader_, {{&e, &h, &l}}), 0);
  EXPECT_EQ(l, 10);
  char got[64];
  ssize_t n = ::read(out[0], got, sizeof got);
  EXPECT_EQ(std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0), "Title\r\nEnter values ");
  EXPECT_FALSE(console_output.held);
  EXPECT_FALSE(console_output.open_prompt);
  EXPECT_FALSE(console_output.owed_line_feed);
  console_output.fd = 1;
  console_output.owed_line_feed = console_output.open_prompt = console_output.held = false;
  ::close(out[0]);
  ::close(out[1]);
}

}  // namespace
}  // namespace dialogue

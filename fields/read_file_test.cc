#include "fields/read_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace fields {
namespace {

std::atomic<int> interruptions{0};

void count_interruption(int) {
  ++interruptions;
}

// A signal whose handler returns, installed without SA_RESTART, makes a read that waits fail
// with EINTR: the whole read goes on and gives every byte written after the interruptions.
TEST(ReadAll, GoesOnAfterAReadIsInterrupted) {
  struct sigaction action {};
  action.sa_handler = count_interruption;
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  pthread_t reader = ::pthread_self();
  std::thread writer([&] {
    // Each signal finds the reader waiting in read, most likely; a miss interrupts nothing.
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ::pthread_kill(reader, SIGUSR1);
    }
    EXPECT_EQ(::write(fds[1], "late bytes", 10), 10);
    ::close(fds[1]);
  });
  std::string text;
  int error = read_all(fds[0], 100, &text);
  writer.join();
  ::close(fds[0]);
  ::sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(text, "late bytes");
  EXPECT_GT(interruptions.load(), 0);
}

}  // namespace
}  // namespace fields

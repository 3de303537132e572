// For the unit tests: input bytes fed to a line reader through a pipe.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "dialogue/line_reader.h"

namespace dialogue {

// A pipe whose write end a thread fills with the given bytes and then closes, so that inputs
// larger than the pipe's buffer need no reader in step; with a line reader opened on the read end.
class PipeInput {
 public:
  explicit PipeInput(std::string bytes) {
    ::signal(SIGPIPE, SIG_IGN);  // the reader may stop early and close its end
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) std::abort();
    read_end_ = fds[0];
    writer_ = std::thread([fd = fds[1], bytes = std::move(bytes)] {
      for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
    open_line_reader(reader, read_end_);
  }
  ~PipeInput() {
    ::close(read_end_);
    writer_.join();
    std::free(reader.buffer.data);
  }
  PipeInput(const PipeInput&) = delete;
  PipeInput& operator=(const PipeInput&) = delete;

  int fd() const { return read_end_; }
  LineReader reader;

 private:
  int read_end_ = -1;
  std::thread writer_;
};

}  // namespace dialogue

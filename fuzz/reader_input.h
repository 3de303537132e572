// Fuzz input as the calculators' line reader sees it, for the targets of the console input.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "dialogue/line_reader.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

// The input bytes behind a line reader, as redirected standard input sees them: a memory file
// read from its start, so that inputs of any size need no writer in step.
struct ReaderInput {
  dialogue::LineReader reader;
  int fd = -1;

  ReaderInput(const std::uint8_t* data, std::size_t size) {
    fd = ::memfd_create("fuzz-input", MFD_CLOEXEC);
    check(fd >= 0, "memfd_create works");
    for (std::size_t done = 0; done < size;) {
      ssize_t n = ::write(fd, data + done, size - done);
      check(n > 0, "the input reaches its file");
      done += static_cast<std::size_t>(n);
    }
    check(::lseek(fd, 0, SEEK_SET) == 0, "the input file rewinds");
    dialogue::open_line_reader(reader, fd);
  }
  ~ReaderInput() {
    std::free(reader.buffer.data);  // the programs keep theirs for the whole run
    ::close(fd);
  }
  ReaderInput(const ReaderInput&) = delete;
  ReaderInput& operator=(const ReaderInput&) = delete;
};

}  // namespace fuzz

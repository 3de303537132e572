#include "beamcalc/cli/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace beamcalc::cli {

namespace {

constexpr std::size_t block = 1 << 20;

// Reads fd to its end into *text, stopping once it holds more than limit bytes; 0 or the errno
// of the failed read. Only a whole block is read ahead, so memory stays within limit + block
// whatever the input (/dev/zero, a pipe that never ends).
int read_all(int fd, std::size_t limit, std::string* text) {
  text->clear();
  while (text->size() <= limit) {
    std::size_t had = text->size();
    if (text->capacity() < had + block)
      text->reserve(std::min(std::max(2 * text->capacity(), had + block), limit + block));
    text->resize(had + block);
    ssize_t got = ::read(fd, text->data() + had, block);
    int error = errno;
    text->resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    // A signal that interrupts the read has nothing to do with the input: read on.
    if (got < 0 && error == EINTR) continue;
    if (got < 0) return error;
    if (got == 0) return 0;
  }
  return 0;
}

}  // namespace

std::string input_name(const std::string& path) {
  return path == "-" ? "(standard input)" : path;
}

std::string read_input(const std::string& path, const InputLimit& limit, std::string* text) {
  bool standard_input = path == "-";
  int fd = standard_input ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  int error = read_all(fd, limit.bytes, text);
  // Read only: nothing is lost when close fails, so it is neither retried nor reported.
  if (!standard_input) ::close(fd);
  if (error) return std::strerror(error);
  if (text->size() > limit.bytes) {
    text->clear();
    text->shrink_to_fit();
    return "larger than " + std::to_string(limit.bytes >> 20) + " MiB, the limit for " +
           std::string(limit.kind);
  }
  return "";
}

}  // namespace beamcalc::cli

#include "fields/read_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "fields/retry.h"

namespace fields {

namespace {

constexpr std::size_t block = 1 << 20;

}  // namespace

int read_all(int fd, std::size_t limit, std::string* text) {
  text->clear();
  std::size_t most = limit <= SIZE_MAX - block ? limit + block : SIZE_MAX;
  while (text->size() <= limit) {
    std::size_t had = text->size();
    if (text->capacity() < had + block)
      text->reserve(std::min(std::max(2 * text->capacity(), had + block), most));
    text->resize(had + block);
    // A signal that interrupts the read has nothing to do with the input: read on.
    ssize_t got = retry_on_eintr([&] { return ::read(fd, text->data() + had, block); });
    int error = errno;
    text->resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got < 0) return error;
    if (got == 0) return 0;
  }
  return 0;
}

int read_file(const char* path, std::size_t limit, std::string* text) {
  // Not made again on EINTR but reported as the open's failure: the callers set no signal
  // handler that returns, so only a fault injected from outside interrupts it.
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = read_all(fd, limit, text);
  // Read only: nothing is lost when close fails, so it is neither retried nor reported.
  ::close(fd);
  return error;
}

}  // namespace fields

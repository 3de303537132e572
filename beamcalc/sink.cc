#include "beamcalc/sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace beamcalc {

namespace {

constexpr std::size_t block = 64 * 1024;

}  // namespace

void put(Sink& sink, std::string_view text) {
  if (sink.error) return;
  sink.pending += text;
  if (sink.pending.size() >= block) flush(sink);
}

bool flush(Sink& sink) {
  std::size_t done = 0;
  while (!sink.error && done < sink.pending.size()) {
    ssize_t n = ::write(sink.fd, sink.pending.data() + done, sink.pending.size() - done);
    if (n < 0 && errno == EINTR) continue;  // no signal handler here: just go on
    if (n < 0) sink.error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  sink.pending.clear();
  return !sink.error;
}

int sink_status(const Sink& sink, std::string_view what) {
  if (!sink.error || sink.error == EPIPE) return 0;
  std::fprintf(stderr, "beamcalc: cannot write %.*s: %s\n", static_cast<int>(what.size()),
               what.data(), std::strerror(sink.error));
  return 1;
}

}  // namespace beamcalc

#include "beamcalc/sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "beamcalc/message.h"
#include "dialogue/bytes.h"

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
  if (!sink.error)
    sink.error = dialogue::write_all(sink.fd, sink.pending.data(), sink.pending.size());
  sink.pending.clear();
  return !sink.error;
}

bool open_output(Sink& sink, const std::string& path) {
  sink.name = path;
  sink.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (sink.fd >= 0) return true;
  message({"cannot write ", path, ": ", std::strerror(errno)});
  return false;
}

int close_output(Sink& sink) {
  flush(sink);
  // Don't retry close on EINTR: the descriptor is gone either way. A delayed write error (a full
  // file system over NFS) shows only here.
  if (sink.fd != 1 && ::close(sink.fd) != 0 && sink.error == 0) sink.error = errno;
  return sink_status(sink, sink.name);
}

int sink_status(const Sink& sink, std::string_view what) {
  if (!sink.error || sink.error == EPIPE) return 0;
  message({"cannot write ", what, ": ", std::strerror(sink.error)});
  return 1;
}

}  // namespace beamcalc

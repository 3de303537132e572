#include "beamcalc/cli/sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "beamcalc/cli/message.h"
#include "fields/bytes.h"

namespace beamcalc::cli {

namespace {

constexpr std::size_t block = 64 * 1024;

// Where an output file goes: replaced whole at path (the file a chain of symbolic links ends
// at), or written in place through the name as given.
struct Target {
  bool replace = false;
  std::string path;
  bool exists = false;
  mode_t mode = 0;
};

// Whether a symbolic link is one of the kernel's links to an open descriptor (/dev/stdout leads
// to /proc/self/fd/1): its text is no path to replace, so the output goes through it in place.
bool descriptor_link(const struct stat& link) {
  struct stat proc;
  return ::lstat("/proc", &proc) == 0 && link.st_dev == proc.st_dev;
}

// The path a symbolic link points to, relative to the link's own directory.
std::string link_target(const std::string& link) {
  char text[4096];
  ssize_t n = ::readlink(link.c_str(), text, sizeof text);
  if (n < 0 || static_cast<std::size_t>(n) == sizeof text) return link;
  std::string to(text, static_cast<std::size_t>(n));
  std::size_t slash = link.rfind('/');
  if (to.starts_with('/') || slash == std::string::npos) return to;
  return link.substr(0, slash + 1) + to;
}

// Where the output to path goes, following symbolic links that are not descriptor links.
Target find_target(const std::string& path) {
  Target in_place{false, path, false, 0};
  std::string at = path;
  // As many links as the kernel follows; beyond, open in place tells ELOOP.
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0)
      return errno == ENOENT ? Target{true, at, false, 0} : in_place;
    if (S_ISREG(st.st_mode)) return Target{true, at, true, static_cast<mode_t>(st.st_mode & 07777)};
    if (!S_ISLNK(st.st_mode) || descriptor_link(st)) return in_place;
    std::string next = link_target(at);
    if (next == at) return in_place;
    at = next;
  }
  return in_place;
}

// Gives a temporary file the mode of the file that it replaces. WASI, for which the page builds
// this file, has no modes, and the page writes no files.
int keep_mode(int fd, mode_t mode) {
#ifdef __wasi__
  (void)fd, (void)mode;
  return 0;
#else
  return ::fchmod(fd, mode);
#endif
}

// Creates a temporary file beside target, as open(2) would create a new file (mode 0666 less
// the umask) unless an existing file's mode is kept; the descriptor, or -1 with errno set.
int open_temporary(const Target& target, std::string* name) {
  std::size_t slash = target.path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : target.path.substr(0, slash + 1);
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    *name = dir + ".beamcalc.";
    for (int i = 0; i < 6; ++i) *name += letters[random() % (sizeof letters - 1)];
    // O_EXCL: never a file or link that is there already.
    int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0 && target.exists && keep_mode(fd, target.mode) != 0) {
      int error = errno;
      ::close(fd);
      ::unlink(name->c_str());
      errno = error;
      return -1;
    }
    return fd;
  }
  errno = EEXIST;
  return -1;
}

// Puts a completely written temporary file in its target's place; 0 or the errno of the step
// that failed, the temporary then removed.
int replace_target(Sink& sink) {
  int error = 0;
  if (::fsync(sink.fd) != 0) error = errno;
  // Don't retry close on EINTR: the descriptor is gone either way. A delayed write error (a full
  // file system over NFS) shows only here.
  if (::close(sink.fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(sink.temporary.c_str(), sink.target.c_str()) != 0) error = errno;
  if (error) ::unlink(sink.temporary.c_str());
  return error;
}

}  // namespace

void put(Sink& sink, std::string_view text) {
  if (sink.error) return;
  sink.pending += text;
  if (sink.pending.size() >= block) flush(sink);
}

bool flush(Sink& sink) {
  if (!sink.error)
    sink.error = fields::write_all(sink.fd, sink.pending.data(), sink.pending.size());
  sink.pending.clear();
  return !sink.error;
}

bool open_output(Sink& sink, const std::string& path) {
  sink.name = path;
  Target target = find_target(path);
  // A file that may not be written is not replaced either: its mode protects it as before.
  if (target.exists && ::access(target.path.c_str(), W_OK) != 0) {
    sink.fd = -1;
  } else if (target.replace) {
    sink.fd = open_temporary(target, &sink.temporary);
    sink.target = target.path;
  } else {
    sink.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  sink.opened = sink.fd >= 0;
  if (sink.opened) return true;
  sink.temporary.clear();
  message({"cannot write ", path, ": ", std::strerror(errno)});
  return false;
}

int close_output(Sink& sink) {
  flush(sink);
  if (sink.opened && !sink.temporary.empty()) {
    if (sink.error) {
      ::close(sink.fd);
      ::unlink(sink.temporary.c_str());
    } else {
      sink.error = replace_target(sink);
    }
  } else if (sink.opened && ::close(sink.fd) != 0 && sink.error == 0) {
    // As above: no retry, and the delayed error counts.
    sink.error = errno;
  }
  sink.opened = false;
  sink.temporary.clear();
  return sink_status(sink, sink.name);
}

int sink_status(const Sink& sink, std::string_view what) {
  if (!sink.error || sink.error == EPIPE) return 0;
  message({"cannot write ", what, ": ", std::strerror(sink.error)});
  return 1;
}

}  // namespace beamcalc::cli

#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace e2e {
namespace {

using clock = std::chrono::steady_clock;

constexpr char eof_byte = 4;  // VEOF, Ctrl-D

void close_fd(int& fd) {
  if (fd >= 0) {
    // Don't retry close on EINTR: the descriptor is gone either way on Linux.
    ::close(fd);
    fd = -1;
  }
}

void set_flag(int fd, int get, int set, int flag) {
  ::fcntl(fd, set, ::fcntl(fd, get) | flag);
}
void set_cloexec(int fd) {
  set_flag(fd, F_GETFD, F_SETFD, FD_CLOEXEC);
}
void set_nonblock(int fd) {
  set_flag(fd, F_GETFL, F_SETFL, O_NONBLOCK);
}

[[noreturn]] void fatal(const char* what) {
  std::fprintf(stderr, "harness: %s: %s\n", what, std::strerror(errno));
  std::abort();
}

// Descriptors 0-2 of the test process must be taken, or a pipe could land on one of them and
// vanish in the child's dup2 juggling (CI may start the tests without standard input).
void occupy_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) ::open("/dev/null", O_RDWR);
  }
}

// Everything the child needs, built before fork: after fork only async-signal-safe calls.
struct child_plan {
  std::vector<std::string> arg_storage;
  std::vector<char*> argv;
  std::vector<std::string> env_storage;
  std::vector<char*> envp;
  int in = -1;
  int out = -1;  // -1: standard output closed
  int err = -1;
  const char* cwd = nullptr;
  const char* program = nullptr;
};

void fill_argv(child_plan& plan, const std::string& program, const run_options& options) {
  plan.arg_storage.push_back(program);
  for (const auto& arg : options.args) plan.arg_storage.push_back(arg);
  for (auto& arg : plan.arg_storage) plan.argv.push_back(arg.data());
  plan.argv.push_back(nullptr);
  plan.program = plan.arg_storage.front().c_str();
}

void fill_envp(child_plan& plan, const run_options& options) {
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text = *entry;
    bool replaced = false;
    for (const auto& [name, value] : options.env) {
      replaced = replaced || (text.size() > name.size() && text.substr(0, name.size()) == name &&
                              text[name.size()] == '=');
    }
    if (!replaced) plan.env_storage.emplace_back(text);
  }
  for (const auto& [name, value] : options.env) plan.env_storage.push_back(name + "=" + value);
  for (auto& entry : plan.env_storage) plan.envp.push_back(entry.data());
  plan.envp.push_back(nullptr);
}

[[noreturn]] void child_fail(const char* what) {
  ssize_t ignored = ::write(2, what, std::strlen(what));  // nothing better to do if it fails
  (void)ignored;
  ::_exit(127);
}

[[noreturn]] void exec_child(const child_plan& plan) {
  // A session of its own: no controlling terminal, and one process group to kill on timeout.
  ::setsid();
  // Dispositions set to ignore and the signal mask survive exec; the harness ignores SIGPIPE, and
  // the program must start as it would from a shell.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &default_action, nullptr);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  if (::dup2(plan.in, 0) < 0) child_fail("harness: dup2 stdin failed\n");
  if (plan.out >= 0) {
    if (::dup2(plan.out, 1) < 0) child_fail("harness: dup2 stdout failed\n");
  } else {
    ::close(1);
  }
  if (::dup2(plan.err, 2) < 0) child_fail("harness: dup2 stderr failed\n");
  if (plan.cwd != nullptr && ::chdir(plan.cwd) != 0) child_fail("harness: chdir failed\n");
  ::execve(plan.program, plan.argv.data(), plan.envp.data());
  child_fail("harness: execve failed\n");
}

void make_pipe(int fds[2]) {
  if (::pipe2(fds, O_CLOEXEC) != 0) fatal("pipe2");
}

// A terminal as an operator's console behaves for the programs: whole lines per read, no echo
// into the captured output, CR passed through as typed, and Ctrl-Z an ordinary byte.
void open_console(int& master, int& slave) {
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) fatal("openpty");
  set_cloexec(master);
  set_cloexec(slave);
  termios mode{};
  if (::tcgetattr(slave, &mode) != 0) fatal("tcgetattr");
  mode.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL);
  mode.c_lflag |= ICANON;
  mode.c_iflag &= ~(ICRNL | INLCR | IGNCR);
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  mode.c_cc[VEOF] = eof_byte;
  if (::tcsetattr(slave, TCSANOW, &mode) != 0) fatal("tcsetattr");
}

// True when the child sleeps in read(0, ...): /proc/PID/syscall shows the number of the system
// call and its arguments in hex while the task is blocked, "running" otherwise.
bool blocked_reading_stdin(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  std::string number, first_arg;
  if (!(file >> number >> first_arg)) return false;
  return number == std::to_string(SYS_read) && std::strtoul(first_arg.c_str(), nullptr, 16) == 0;
}

int unread_input_bytes(int fd) {
  int count = 0;
  return ::ioctl(fd, FIONREAD, &count) == 0 ? count : -1;
}

// Appends what `fd` has to `sink`; closes it at end of file or error.
void drain(int& fd, std::string& sink) {
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      sink.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    close_fd(fd);  // end of file, or EIO on a pty whose other side is gone
    return;
  }
}

void record_status(run_result& result, int status) {
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.term_signal = WTERMSIG(status);
  }
}

// The parent's side of one run: feeds the input, collects the output, watches the child.
struct session {
  explicit session(const run_options& o) : options(o) {}

  const run_options& options;
  pid_t pid = -1;
  int input = -1;      // pipe write end or pty master
  int pty_slave = -1;  // kept to see how much typed input the child has not read yet
  int out = -1;
  int err = -1;
  std::string pending;  // input not yet written
  bool input_done = false;
  bool reaped = false;
  int blocked_polls = 0;
  run_result result;

  bool pty() const { return options.stdin_kind == input_kind::pty; }
  bool hold_input_open() const { return options.signal_when_reading != 0 || !options.end_input; }

  void write_pending() {
    while (!pending.empty()) {
      ssize_t n = ::write(input, pending.data(), pending.size());
      if (n > 0) {
        pending.erase(0, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && errno == EAGAIN) {
        return;
      } else {
        pending.clear();  // EPIPE: the child is gone and will read no more
      }
    }
    input_done = true;
    if (!pty() && !hold_input_open()) close_fd(input);
  }

  void watch_for_signal() {
    if (options.signal_when_reading == 0 || result.signal_sent || !input_done || reaped) return;
    int queue = pty() ? unread_input_bytes(pty_slave) : unread_input_bytes(input);
    // Two sightings in a row: a pty hands typed bytes to the line discipline asynchronously.
    blocked_polls = (queue == 0 && blocked_reading_stdin(pid)) ? blocked_polls + 1 : 0;
    if (blocked_polls >= 2) {
      ::kill(pid, options.signal_when_reading);
      result.signal_sent = true;
    }
  }

  void try_reap() {
    int status = 0;
    if (!reaped && ::waitpid(pid, &status, WNOHANG) == pid) {
      reaped = true;
      record_status(result, status);
    }
  }

  void kill_after_timeout() {
    ::kill(-pid, SIGKILL);
    if (!reaped) {
      ::kill(pid, SIGKILL);
      int status = 0;
      ::waitpid(pid, &status, 0);
      record_status(result, status);
      reaped = true;
    }
    result.timed_out = true;
  }

  void poll_once() {
    pollfd fds[3];
    nfds_t count = 0;
    if (out >= 0) fds[count++] = {out, POLLIN, 0};
    if (err >= 0) fds[count++] = {err, POLLIN, 0};
    if (input >= 0 && (pty() || !pending.empty())) {
      short events = static_cast<short>((pty() ? POLLIN : 0) | (pending.empty() ? 0 : POLLOUT));
      fds[count++] = {input, events, 0};
    }
    ::poll(fds, count, 5);
    if (out >= 0) drain(out, result.out);
    if (err >= 0) drain(err, result.err);
    if (pty() && input >= 0) drain(input, result.terminal);
    if (!pending.empty() && input >= 0) write_pending();
  }

  void loop() {
    const auto deadline = clock::now() + options.timeout;
    write_pending();
    while (!reaped || out >= 0 || err >= 0) {
      if (clock::now() >= deadline) {
        kill_after_timeout();
        break;
      }
      poll_once();
      watch_for_signal();
      try_reap();
    }
    close_fd(input);
    close_fd(pty_slave);
    close_fd(out);
    close_fd(err);
  }
};

}  // namespace

run_result run(const std::string& program, const run_options& options) {
  static const bool prepared = [] {
    occupy_standard_descriptors();
    // A child that ends before taking all of its input must not kill the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)prepared;

  child_plan plan;
  fill_argv(plan, program, options);
  fill_envp(plan, options);
  plan.cwd = options.cwd.empty() ? nullptr : options.cwd.c_str();

  session s{options};
  int child_in = -1, child_out = -1, child_err = -1;
  if (options.stdin_kind == input_kind::pty) {
    open_console(s.input, s.pty_slave);
    child_in = s.pty_slave;
  } else {
    int fds[2];
    make_pipe(fds);
    child_in = fds[0];
    s.input = fds[1];
  }
  int fds[2];
  switch (options.stdout_kind) {
    case output_kind::pipe:
      make_pipe(fds);
      s.out = fds[0];
      child_out = fds[1];
      break;
    case output_kind::path:
      child_out = ::open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
      if (child_out < 0) fatal(options.stdout_path.c_str());
      break;
    case output_kind::closed:
      break;
    case output_kind::broken_pipe:
      make_pipe(fds);
      ::close(fds[0]);  // the reader is gone before the child writes anything
      child_out = fds[1];
      break;
  }
  make_pipe(fds);
  s.err = fds[0];
  child_err = fds[1];

  plan.in = child_in;
  plan.out = child_out;
  plan.err = child_err;
  s.pid = ::fork();
  if (s.pid < 0) fatal("fork");
  if (s.pid == 0) exec_child(plan);

  if (child_in != s.pty_slave) ::close(child_in);
  if (child_out >= 0) ::close(child_out);
  ::close(child_err);
  for (int fd : {s.input, s.out, s.err}) {
    if (fd >= 0) set_nonblock(fd);
  }
  s.pending = options.input;
  if (s.pty() && options.end_input && options.signal_when_reading == 0) {
    // VEOF ends a partial line without ending the input, so a second one is needed after one.
    if (!s.pending.empty() && s.pending.back() != '\n') s.pending += eof_byte;
    s.pending += eof_byte;
  }
  s.loop();
  return s.result;
}

run_result run_beamcalc(std::vector<std::string> args, std::string input) {
  run_options options;
  options.args = std::move(args);
  options.input = std::move(input);
  return run(BEAMCALC_PATH, options);
}

std::string status_text(const run_result& result) {
  std::string text;
  if (result.exited) {
    text = "exit " + std::to_string(result.exit_code);
  } else {
    text = "signal " + std::to_string(result.term_signal);
  }
  return result.timed_out ? "timed out (" + text + ")" : text;
}

std::string visible(std::string_view bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    switch (c) {
      case '\r':
        text += "\\r";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\\':
        text += "\\\\";
        break;
      default:
        if (c < 0x20 || c >= 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          text += hex;
        } else {
          text += static_cast<char>(c);
        }
    }
  }
  return text;
}

std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

temp_dir::temp_dir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/e2e-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) fatal("mkdtemp");
  path = pattern;
}

temp_dir::~temp_dir() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::string find_tool(const std::string& name) {
  run_options options;
  options.args = {"-c", "command -v \"$1\"", "sh", name};
  run_result r = run("/bin/sh", options);
  if (r.exit_code != 0 || r.out.empty()) return "";
  return r.out.substr(0, r.out.find('\n'));
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> entries(const temp_dir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace e2e

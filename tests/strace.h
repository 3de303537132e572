// Runs the programs under strace: the probe that tells whether it can trace here, and the faults
// that no real file or descriptor can make, injected into chosen system calls.
#pragma once

#include <unistd.h>

#include <string>
#include <utility>

#include "failure_report.h"
#include "harness.h"

namespace e2e {

inline const std::string strace_path = "/usr/bin/strace";

// LeakSanitizer cannot run under ptrace; in other builds the variable is ignored.
inline const std::pair<std::string, std::string> no_leak_check{"ASAN_OPTIONS", "detect_leaks=0"};

// Empty when strace can trace here, else why not; probed once per test program.
inline const std::string& strace_unusable() {
  static const std::string why = [] {
    if (::access(strace_path.c_str(), X_OK) != 0) return strace_path + " is missing";
    run_options probe;
    probe.args = {"-qq", "-o", "/dev/null", "/bin/true"};
    run_result r = run(strace_path, probe);
    if (status_text(r) != "exit 0")
      return "strace cannot trace here (" + status_text(r) + "): " + r.err;
    return std::string();
  }();
  return why;
}

// Standard error without strace's own notes.
inline std::string program_err(const std::string& err) {
  std::string kept;
  for (const std::string& line : lines_of(err)) {
    if (line.rfind("strace: ", 0) != 0) kept += line + "\n";
  }
  return kept;
}

// Runs `program` with the report name `path` (an absolute one, given as the argument for a blank
// typed name) and the calls `call` on that path, or on a descriptor open on it, answered as
// `inject` says. `options` gives the rest of the run; its arguments are replaced.
inline run_result run_refusing(const std::string& program, const std::string& path,
                               const std::string& call, const std::string& inject,
                               run_options options) {
  options.args = {"-f",
                  "-o",
                  "/dev/null",
                  "-P",
                  path,
                  "-e",
                  "trace=" + call,
                  "-e",
                  "inject=" + call + ":" + inject,
                  program,
                  path};
  return run(strace_path, options);
}

}  // namespace e2e

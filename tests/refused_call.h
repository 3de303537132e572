// Runs a program under strace with the system calls on one path refused or changed: the faults
// that no real file can make.
#pragma once

#include <string>

#include "failure_report.h"
#include "harness.h"

namespace e2e {

inline const std::string strace_path = "/usr/bin/strace";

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

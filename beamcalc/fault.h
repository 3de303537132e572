// How the engine hands a fault to the front that runs it: the exit status it calls for and the
// message, in the words the command line shows.
#pragma once

#include <string>
#include <utility>

namespace beamcalc {

// beamcalc's exit statuses.
inline constexpr int status_ok = 0, status_failed = 1, status_usage = 2;

struct Fault {
  int status = status_ok;
  std::string message;  // empty without a fault

  explicit operator bool() const { return status != status_ok; }
};

// A value that an option or a setting does not take: a usage error.
inline Fault usage_fault(std::string message) {
  return {status_usage, std::move(message)};
}

// An input that cannot be used: the run goes on and fails at its end.
inline Fault input_fault(std::string message) {
  return {status_failed, std::move(message)};
}

}  // namespace beamcalc

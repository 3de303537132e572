// A system call made again when a signal interrupts it.
#pragma once

#include <cerrno>

namespace fields {

// Makes call, a system call that fails with -1 and errno, again for as long as it fails with
// EINTR; returns its last result, errno as the call left it. Only for a call that a signal whose
// handler returns may interrupt and that can be made again as it was: not close, whose
// descriptor is gone either way. Async-signal-safe.
template <typename Call>
auto retry_on_eintr(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace fields

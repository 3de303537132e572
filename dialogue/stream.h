// Identity of a dialogue stream as failure reports show it.
#pragma once

namespace dialogue {

// The number and file name that failure reports give for a stream.
struct StreamId {
  int number;
  const char* name;
};

inline constexpr StreamId console_input_id{5, "CONIN$"};
inline constexpr StreamId console_output_id{6, "CONOUT$"};
inline constexpr int report_unit = 66;

}  // namespace dialogue

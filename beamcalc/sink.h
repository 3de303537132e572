// Standard output in large blocks, and how a failed write ends the run.
#pragma once

#include <string>
#include <string_view>

namespace beamcalc {

// Text collected for one descriptor and written out in blocks.
struct Sink {
  int fd = 1;
  std::string name = "standard output";  // as messages show it
  std::string pending;
  int error = 0;  // errno of the first refused write; later output is dropped
};

// Adds text; writes out once a block is full.
void put(Sink& sink, std::string_view text);

// Writes out everything collected; false once a write has failed.
bool flush(Sink& sink);

// Points sink at a new file of that name (an old one is replaced); false after a message when it
// cannot be made.
bool open_output(Sink& sink, const std::string& path);

// Writes out what is left and closes a file opened by open_output; the status, as below.
int close_output(Sink& sink);

// The exit status for a sink at the end of the run: 0 when all was written or the reader went
// away (a closed pipe ends quietly, as filters do), else 1 after a message naming what.
int sink_status(const Sink& sink, std::string_view what);

}  // namespace beamcalc

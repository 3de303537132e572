// Standard output or a named file in large blocks, and how a failed write ends the run.
#pragma once

#include <string>
#include <string_view>

namespace beamcalc::cli {

// Text collected for one descriptor and written out in blocks.
struct Sink {
  int fd = 1;
  std::string name = "standard output";  // as messages show it
  std::string pending;
  int error = 0;          // errno of the first refused write; later output is dropped
  bool opened = false;    // fd came from open_output and is closed by close_output
  std::string temporary;  // not empty: the file written, renamed over `target` when complete
  std::string target;
};

// Adds text; writes out once a block is full.
void put(Sink& sink, std::string_view text);

// Writes out everything collected; false once a write has failed.
bool flush(Sink& sink);

// Points sink at the output file path; false after a message when it cannot be made. A regular
// file or a new name (after symbolic links) is written to a temporary file beside it, which
// close_output puts in its place; anything else (a device, a FIFO, /dev/stdout) is written in
// place.
bool open_output(Sink& sink, const std::string& path);

// Writes out what is left and ends the output opened by open_output: a temporary file replaces
// its target only when all of it was written, else it is removed. The status, as below.
int close_output(Sink& sink);

// The exit status for a sink at the end of the run: 0 when all was written or the reader went
// away (a closed pipe ends quietly, as filters do), else 1 after a message naming what.
int sink_status(const Sink& sink, std::string_view what);

}  // namespace beamcalc::cli

// Runs a built program the way an operator would and captures everything the operator sees.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

// Where the child's standard input comes from.
enum class input_kind {
  pipe,  // redirected input: closing the pipe is the end of input
  pty,   // an interactive console: a pseudo-terminal in canonical mode without echo
};

// Where the child's standard output goes.
enum class output_kind {
  pipe,         // captured in run_result::out
  path,         // the file or device named by run_options::stdout_path, e.g. /dev/full
  closed,       // no descriptor 1 at all
  broken_pipe,  // a pipe whose reading end is closed before the child starts
};

struct run_options {
  std::vector<std::string> args;  // after the program's own name
  std::string input;              // bytes typed or piped, written at once
  input_kind stdin_kind = input_kind::pipe;
  // After the input: close the pipe, or type VEOF (Ctrl-D) at the start of a line on the pty.
  bool end_input = true;
  output_kind stdout_kind = output_kind::pipe;
  std::string stdout_path;  // for output_kind::path
  std::string cwd;          // empty: the test's own working directory
  std::vector<std::pair<std::string, std::string>>
      env;  // added to (or replacing in) the environment
  // Nonzero: send this signal once the child waits in a read of standard input with all of the
  // input taken; the input then stays open (end_input is ignored) until the child has ended.
  int signal_when_reading = 0;
  std::chrono::milliseconds timeout{20000};  // then the child is killed with SIGKILL
};

struct run_result {
  std::string out;       // standard output, exact bytes (output_kind::pipe only)
  std::string err;       // standard error, exact bytes
  std::string terminal;  // what the child wrote to the pseudo-terminal (normally nothing)
  bool exited = false;   // ended through exit(); then exit_code holds the status
  int exit_code = -1;
  int term_signal = 0;  // the signal that ended it, when it did not exit
  bool timed_out = false;
  bool signal_sent = false;  // signal_when_reading was delivered
};

// Starts `program` with `options`, waits for it to end and returns what it wrote.
run_result run(const std::string& program, const run_options& options = {});

// Runs the built beamcalc with args, input on standard input through a pipe.
run_result run_beamcalc(std::vector<std::string> args, std::string input = "");

// "exit 24", "signal 9", "timed out (signal 9)": for comparisons with readable failure messages.
std::string status_text(const run_result& result);

// Bytes made readable: CR as \r, LF as \n, tab as \t, backslash doubled, other controls as \xHH.
std::string visible(std::string_view bytes);

// The full path of a tool found on PATH; empty when there is none.
std::string find_tool(const std::string& name);

// The whole contents of a file; empty when it cannot be read.
std::string read_file(const std::string& path);

// Writes bytes as the whole contents of a file.
void write_file(const std::string& path, const std::string& bytes);

// A fresh directory under TMPDIR (or /tmp) that is removed with everything in it on destruction.
struct temp_dir {
  temp_dir();
  ~temp_dir();
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;

  std::string file(std::string_view name) const { return path + "/" + std::string(name); }

  std::string path;
};

// The names in a directory, sorted.
std::vector<std::string> entries(const temp_dir& dir);

}  // namespace e2e

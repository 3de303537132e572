// beamchart: the calculators' models charted over a sweep of beamwidths.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "beamchart/csv_output.h"
#include "beamchart/options.h"
#include "beamchart/svg_output.h"
#include "beamchart/sweep.h"

namespace {

constexpr int status_ok = 0, status_output_failed = 1, status_usage = 2;

// Writes text to stream and flushes it; the errno of the first failure, or 0.
int put(std::FILE* stream, std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0)
    return errno ? errno : EIO;
  return 0;
}

// The whole document to the named file, or to standard output for an empty name.
int write_output(const std::string& path, std::string_view text) {
  const char* shown = path.empty() ? "standard output" : path.c_str();
  int error = 0;
  if (path.empty()) {
    error = put(stdout, text);
  } else if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    error = put(file, text);
    // Don't retry fclose on EINTR: the stream is gone either way.
    if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
  } else {
    error = errno;
  }
  if (error == 0) return status_ok;
  std::fprintf(stderr, "beamchart: cannot write %s: %s\n", shown, std::strerror(error));
  return status_output_failed;
}

// A usage fault: the message and the synopsis on standard error, nothing else.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "beamchart: %s\n%.*s", message.c_str(),
               static_cast<int>(beamchart::usage_line.size()), beamchart::usage_line.data());
  return status_usage;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  beamchart::ParseResult parsed = beamchart::parse_options(args);
  switch (parsed.outcome) {
    case beamchart::Outcome::usage_error:
      return usage_error(parsed.error);
    case beamchart::Outcome::help:
      return write_output("", beamchart::help_text);
    case beamchart::Outcome::version:
      return write_output("", "beamchart " BEAMCHART_VERSION "\n");
    case beamchart::Outcome::run:
      break;
  }
  const beamchart::ChartOptions& options = parsed.options;
  std::vector<beamchart::Row> rows = beamchart::sweep(options);
  std::string text = options.format == beamchart::Format::csv ? beamchart::csv_text(rows)
                                                              : beamchart::svg_text(rows, options);
  return write_output(options.output, text);
}

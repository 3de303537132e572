// The command line of beamchart: what to chart, where, and how a bad option is told.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace beamchart {

enum class Format { svg, csv };

// A sweep of E-plane beamwidths and where its chart goes.
struct ChartOptions {
  float level = 10;    // dB below the peak, as a calculator would store it
  double from = 20;    // first E-plane beamwidth, degrees
  double to = 340;     // last E-plane beamwidth, degrees (reached when the step divides)
  double step = 2;     // degrees
  double ratio = 1;    // H-plane beamwidth as a multiple of the E-plane one
  std::string output;  // empty: standard output
  Format format = Format::svg;
};

enum class Outcome { run, help, version, usage_error };

struct ParseResult {
  Outcome outcome = Outcome::run;
  ChartOptions options;
  std::string error;  // usage_error only: one line naming the option and what is wrong
};

// The most beamwidths one chart takes; a finer sweep is a usage error, not a huge file.
inline constexpr std::size_t max_points = 100000;

// Parses the arguments after the program name; the first fault found is the error.
ParseResult parse_options(std::span<const std::string_view> args);

// The --help text.
extern const std::string_view help_text;

// The one-line synopsis that follows a usage error.
extern const std::string_view usage_line;

}  // namespace beamchart

// The command line of beamcalc chart: the sweep to chart, where the chart goes and in which form.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "beamcalc/chart_sweep.h"
#include "beamcalc/fault.h"

namespace beamcalc {

enum class ChartFormat { svg, csv };

struct ChartOptions {
  Sweep sweep;
  std::string output;  // empty: standard output
  ChartFormat format = ChartFormat::svg;
};

enum class ChartOutcome { run, help, version, usage_error };

struct ChartParse {
  ChartOutcome outcome = ChartOutcome::run;
  ChartOptions options;
  Fault fault;  // usage_error only: one line naming the option and what is wrong
};

// Parses the arguments after the command's name; the first fault found is the error.
ChartParse parse_chart_options(std::span<const std::string_view> args);

// The --help text.
extern const std::string_view chart_help_text;

}  // namespace beamcalc

#include "beamcalc/cli/chart_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "beamcalc/chart_options.h"
#include "beamcalc/chart_sweep.h"
#include "beamcalc/cli/command_line.h"
#include "beamcalc/cli/sink.h"
#include "beamcalc/set_rows.h"
#include "beamcalc/svg/chart_svg.h"

namespace beamcalc::cli {

namespace {

constexpr std::string_view command = "beamcalc chart";

// The rows beamcalc --format csv prints for the sets of the sweep that it takes.
void put_csv(Sink& sink, const std::vector<SweepPoint>& points) {
  Output output{Format::csv, 2, {}};
  put(sink, header_text(output, set_columns));
  for (const SweepPoint& point : points)
    if (point.estimates) put(sink, set_row_text(output, point.set, *point.estimates));
}

void put_chart(Sink& sink, const ChartOptions& options) {
  std::vector<SweepPoint> points = sweep_points(options.sweep);
  if (options.format == ChartFormat::csv)
    put_csv(sink, points);
  else
    put(sink, svg::svg_text(points, options.sweep));
  flush(sink);
}

}  // namespace

int run_chart(int argc, char** argv) {
  std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  ChartParse parsed = parse_chart_options(args);
  switch (parsed.outcome) {
    case ChartOutcome::usage_error:
      return report(command, parsed.fault);
    case ChartOutcome::help:
      return answer(chart_help_text);
    case ChartOutcome::version:
      return answer(version_text());
    case ChartOutcome::run:
      break;
  }
  Sink out;
  if (!parsed.options.output.empty() && !open_output(out, parsed.options.output))
    return status_failed;
  put_chart(out, parsed.options);
  return close_output(out);
}

}  // namespace beamcalc::cli

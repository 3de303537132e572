#include "beamcalc/chart_options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "beamcalc/option_values.h"
#include "beamcalc/set_line.h"
#include "fields/float_chars.h"

namespace beamcalc {

const std::string_view chart_help_text =
    "Usage: beamcalc chart [OPTION]...\n"
    "Charts the directivity estimates of beamcalc (cardioid, Gaussian beam, Cos**N, dipole\n"
    "null, and at a 3 dB level the Kraus and Tai-Pereira formulas) over a sweep of E-plane\n"
    "beamwidths.\n"
    "\n"
    "  --level DB      level below the peak at which both beamwidths are measured (10)\n"
    "  --from DEG      first E-plane beamwidth in degrees (20)\n"
    "  --to DEG        last E-plane beamwidth in degrees (340)\n"
    "  --step DEG      step between E-plane beamwidths in degrees (2)\n"
    "  --ratio R       H-plane beamwidth as R times the E-plane one (1)\n"
    "  --format FMT    svg for a chart, csv for the rows of beamcalc --format csv (svg)\n"
    "  --output FILE   write to FILE instead of standard output\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "Where beamcalc gives a reason instead of a figure, the chart's line breaks. Sets whose\n"
    "beamwidths leave (0, 360] degrees are neither drawn nor listed.\n"
    "Exit status: 0 on success, 1 when the output cannot be written, 2 for a usage error.\n";

namespace {

// The shortest text that reads back to the same double, for values the user typed.
std::string decimal_text(double x) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
  (void)ec;  // 64 characters hold any double
  return std::string(buffer, end);
}

struct Parser {
  std::span<const std::string_view> args;
  std::size_t next = 0;
  ChartParse result;

  bool fail(Fault fault) {
    result.outcome = ChartOutcome::usage_error;
    result.fault = std::move(fault);
    return false;
  }

  bool fail(std::string message) { return fail(usage_fault(std::move(message))); }
};

// A whole argument as a finite double; from_chars alone would take "inf" and "nan".
bool to_number(Parser& p, std::string_view name, std::string_view text, double* value) {
  const char* end = text.data() + text.size();
  auto [stop, ec] = fields::float_from_chars(text.data(), end, *value);
  if (text.empty() || ec == std::errc::invalid_argument || stop != end)
    return p.fail(std::string(name) + ": '" + std::string(text) + "' is not a number");
  if (ec == std::errc::result_out_of_range || !std::isfinite(*value))
    return p.fail(std::string(name) + ": '" + std::string(text) + "' is out of range");
  return true;
}

// A positive number that is still a finite, nonzero single once rounded.
bool to_positive(Parser& p, std::string_view name, std::string_view text, double* value) {
  if (!to_number(p, name, text, value)) return false;
  if (!(*value > 0)) return p.fail(std::string(name) + ": must be greater than 0");
  // Compared before the conversion, which is undefined for a double beyond the float range.
  if (*value > std::numeric_limits<float>::max() || static_cast<float>(*value) == 0)
    return p.fail(std::string(name) + ": '" + std::string(text) + "' is out of range");
  return true;
}

// The level read as a set line reads it, so that every command takes the same levels.
bool to_level(Parser& p, std::string_view text, float* level) {
  Fault fault = parse_level_option(text, level);
  return fault ? p.fail(std::move(fault)) : true;
}

// Takes one option with its value, given as "--name VALUE" or "--name=VALUE".
bool take_option(Parser& p, std::string_view arg) {
  std::string_view name = arg;
  std::string_view value;
  bool has_value = false;
  if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != arg.npos) {
    name = arg.substr(0, eq);
    value = arg.substr(eq + 1);
    has_value = true;
  }
  auto needs_value = [&] {
    if (has_value) return true;
    if (p.next >= p.args.size()) return p.fail(std::string(name) + ": needs a value");
    value = p.args[p.next++];
    return true;
  };
  ChartOptions& o = p.result.options;
  Sweep& sweep = o.sweep;
  if (name == "--help" || name == "-h" || name == "--version") {
    if (has_value) return p.fail(std::string(name) + ": takes no value");
    p.result.outcome = name == "--version" ? ChartOutcome::version : ChartOutcome::help;
    return false;
  }
  if (name == "--level") return needs_value() && to_level(p, value, &sweep.level);
  if (name == "--from") return needs_value() && to_positive(p, name, value, &sweep.from);
  if (name == "--to") return needs_value() && to_positive(p, name, value, &sweep.to);
  if (name == "--step") return needs_value() && to_positive(p, name, value, &sweep.step);
  if (name == "--ratio") return needs_value() && to_positive(p, name, value, &sweep.ratio);
  if (name == "--output") {
    if (!needs_value()) return false;
    if (value.empty()) return p.fail("--output: needs a file name");
    o.output = value == "-" ? "" : std::string(value);
    return true;
  }
  if (name == "--format") {
    if (!needs_value()) return false;
    if (value == "svg")
      o.format = ChartFormat::svg;
    else if (value == "csv")
      o.format = ChartFormat::csv;
    else
      return p.fail("--format: '" + std::string(value) + "' is neither svg nor csv");
    return true;
  }
  if (arg.starts_with("-") && arg.size() > 1)
    return p.fail("unknown option '" + std::string(name) + "'");
  return p.fail("unexpected argument '" + std::string(arg) + "'");
}

// Checks that the options together describe a sweep the models can take.
void check_sweep(Parser& p) {
  const Sweep& o = p.result.options.sweep;
  if (o.from > o.to) {
    p.fail("--from " + decimal_text(o.from) + " is above --to " + decimal_text(o.to));
    return;
  }
  if (point_count(o.from, o.to, o.step) == 0) {
    p.fail("--step: too fine, more than " + std::to_string(max_points) + " beamwidths");
    return;
  }
  bool too_wide = o.ratio * static_cast<float>(o.to) > std::numeric_limits<float>::max();
  if (too_wide || h_plane_for(o, static_cast<float>(o.from)) == 0)
    p.fail("--ratio: the H-plane beamwidths it gives are out of range");
}

}  // namespace

ChartParse parse_chart_options(std::span<const std::string_view> args) {
  Parser p{args, 0, {}};
  while (p.next < args.size()) {
    if (!take_option(p, args[p.next++])) return p.result;
  }
  check_sweep(p);
  return p.result;
}

}  // namespace beamcalc

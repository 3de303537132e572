// Prints what the page's code makes of seeded random input, so that the WebAssembly build and
// the native one can be compared byte for byte:
//   compare_driver SEED SETS
// SETS input sets (as typed text, in and out of range) with the CSV row of each at 2 decimals
// and the exact bits of every figure, then chart options through the chart's parser, and
// sweeps drawn as SVG.
//   compare_driver libm ARGUMENTS
// The bits of the C library's cos, log10 and exp, which the two builds do not share.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "beamcalc/chart_options.h"
#include "beamcalc/chart_sweep.h"
#include "beamcalc/set_line.h"
#include "beamcalc/set_rows.h"
#include "beamcalc/svg/chart_svg.h"
#include "models/estimate.h"

namespace {

// splitmix64: the same numbers from the same seed in both builds, unlike the distributions of
// the two C++ libraries.
struct Random {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }  // [0, 1)
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
};

// A value as a user might type it: a few decimals, or all the digits of a double, or an exponent.
std::string typed(Random& r, double x) {
  char text[64];
  switch (r.below(4)) {
    case 0:
      std::snprintf(text, sizeof text, "%.0f", x);
      break;
    case 1:
      std::snprintf(text, sizeof text, "%.*f", 1 + r.below(3), x);
      break;
    case 2:
      std::snprintf(text, sizeof text, "%.17g", x);
      break;
    default:
      std::snprintf(text, sizeof text, "%.6e", x);
      break;
  }
  return text;
}

double beamwidth(Random& r) {
  switch (r.below(10)) {
    case 0: {
      // Narrow, down to 0.0001 degrees: cos near 1, where the planes' terms cancel most. Scaled
      // by literal powers of ten, since pow itself differs between the two C libraries.
      static const double scale[] = {1e-4, 1e-3, 1e-2, 1e-1, 1};
      double x = r.between(1, 10);
      return x * scale[r.below(5)];
    }
    case 1:
      return r.between(175, 185);  // Cos**N's bound
    case 2:
      return r.between(200, 215);  // the Gaussian peak leaves the axis about here
    case 3:
      return r.between(85, 150);  // the dipole null's exponent turns negative
    case 4:
      return r.between(340, 360.5);
    case 5:
      return r.between(-5, 0.5);  // out of range, and the edge at zero
    default:
      return r.between(0, 360);
  }
}

double level(Random& r) {
  switch (r.below(6)) {
    case 0:
      return 3;
    case 1:
      return r.between(2.9, 3.1);
    case 2:
      return -r.between(0, 40);
    case 3:
      return r.below(20) == 0 ? 0 : r.between(0, 1);
    case 4:
      return r.between(40, 400);
    default:
      return r.between(0, 40);
  }
}

void print_bits(const models::Estimates& e) {
  std::string line = "  bits";
  for (const auto& value : e.value) {
    char hex[16];
    if (value) {
      std::uint32_t bits;
      std::memcpy(&bits, &*value, sizeof bits);
      std::snprintf(hex, sizeof hex, " %08" PRIx32, bits);
    } else {
      std::snprintf(hex, sizeof hex, " -");
    }
    line += hex;
  }
  std::puts(line.c_str());
}

void print_sets(Random& r, long count) {
  beamcalc::Output output{beamcalc::Format::csv, 2, {}};
  std::fputs(beamcalc::header_text(output, beamcalc::set_columns).c_str(), stdout);
  for (long i = 0; i < count; ++i) {
    // One draw at a time: the order of a call's arguments differs between the compilers.
    std::string line;
    for (int k = 0; k < 3; ++k) {
      double x = k < 2 ? beamwidth(r) : level(r);
      line += (k ? " " : "") + typed(r, x);
    }
    beamcalc::LineResult set = beamcalc::parse_set_line(line, false);
    if (set.kind != beamcalc::LineKind::set) {
      std::printf("%s: %s\n", line.c_str(), set.error.c_str());
      continue;
    }
    models::Estimates e = models::estimate(set.set);
    std::fputs(beamcalc::set_row_text(output, set.set, e).c_str(), stdout);
    print_bits(e);
  }
}

// Numbers as an option's value: the chart parser's own reading of doubles and floats.
std::string option_value(Random& r) {
  static const char* const odd[] = {"inf",      "-inf",
                                    "nan",      "nan(1)",
                                    "1e",       "1e+",
                                    ".5",       "5.",
                                    ".",        "-",
                                    "+1",       " 1",
                                    "0x10",     "1e-400",
                                    "1e400",    "3.40282357e38",
                                    "1e-46",    "7e-46",
                                    "1e-40",    "-0",
                                    "1.e1",     "00000000000000000000001e-5",
                                    "infinity", "INF"};
  if (r.below(4) == 0) return odd[r.below(static_cast<int>(sizeof odd / sizeof odd[0]))];
  char text[64];
  int exponent = r.below(90) - 45;
  int digits = 1 + r.below(12);
  double mantissa = r.between(-10, 10);
  std::snprintf(text, sizeof text, "%.*ge%d", digits, mantissa, exponent);
  if (r.below(2)) return text;
  double x = r.between(-1, 400);
  return typed(r, x);
}

std::string chart_reply(const std::vector<std::string>& args) {
  std::vector<std::string_view> views(args.begin(), args.end());
  beamcalc::ChartParse parsed = beamcalc::parse_chart_options(views);
  if (parsed.outcome != beamcalc::ChartOutcome::run) return "error " + parsed.fault.message + "\n";
  const beamcalc::Sweep& s = parsed.options.sweep;
  char text[160];
  std::snprintf(text, sizeof text, "sweep %a %a %a %a %a\n", static_cast<double>(s.level), s.from,
                s.to, s.step, s.ratio);
  return text;
}

void print_options(Random& r, int count) {
  static const char* const names[] = {"--level", "--from", "--to", "--step", "--ratio"};
  for (int i = 0; i < count; ++i) {
    std::string name = names[r.below(5)];
    std::vector<std::string> args = {name, option_value(r)};
    std::printf("%s %s: %s", args[0].c_str(), args[1].c_str(), chart_reply(args).c_str());
  }
}

void print_sweeps(Random& r, int count) {
  for (int i = 0; i < count; ++i) {
    beamcalc::Sweep sweep;
    sweep.level = static_cast<float>(r.below(3) == 0 ? 3 : r.between(0.5, 30));
    sweep.from = r.between(0.5, 200);
    sweep.to = sweep.from + r.between(0, 300);
    sweep.step = r.between(0.5, 10);
    sweep.ratio = r.between(0.3, 3);
    std::printf("sweep %d\n", i);
    std::fputs(beamcalc::svg::svg_text(beamcalc::sweep_points(sweep), sweep).c_str(), stdout);
  }
}

// The bits of cos, log10 and exp over the arguments the models give them, to count how often the
// two C libraries disagree: cos of a quarter and a half beamwidth, log10 of a cosine and of a
// directivity ratio, exp of minus twice an exponent.
void print_libm(Random& r, long count) {
  for (long i = 0; i < count; ++i) {
    double x = r.between(0, 3.1415926535897931);
    double y = r.between(0, 1);
    double z = r.between(1, 1e5);
    double w = r.between(-60, 0);
    double v[] = {std::cos(x), std::log10(y), std::log10(z), std::exp(w)};
    for (double value : v) {
      std::uint64_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      std::printf("%016" PRIx64 " ", bits);
    }
    std::puts("");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: compare_driver SEED SETS\n       compare_driver libm ARGUMENTS\n", stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "libm") == 0) {
    Random r{1};
    print_libm(r, std::strtol(argv[2], nullptr, 10));
    return 0;
  }
  Random r{std::strtoull(argv[1], nullptr, 10)};
  print_sets(r, std::strtol(argv[2], nullptr, 10));
  print_options(r, 2000);
  print_sweeps(r, 40);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

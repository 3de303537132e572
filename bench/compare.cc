/*
 * Runs the registered benchmarks through a console reporter that also stores their times in
 * seconds, then prints each pairing's medians side by side. Times are stored under the benchmark's
 * name while the run is reported, and the table looks them up by the names in the pairings, so the
 * two must match exactly. A time of -1 stands for "no result" throughout and drops the pairing
 * from the table.
 */
#include "bench/compare.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace bench {
namespace {

// Seconds per iteration of one benchmark, from each repetition or from the median aggregate.
struct times {
  std::vector<double> cpu, real;
  // Negative until a median aggregate arrives, which no measured time can be.
  double median_cpu = -1, median_real = -1;
};

double seconds(double adjusted, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return adjusted * 1e-9;
    case benchmark::kMicrosecond:
      return adjusted * 1e-6;
    case benchmark::kMillisecond:
      return adjusted * 1e-3;
    case benchmark::kSecond:
      return adjusted;
  }
  return adjusted;
}

// Takes a copy, so sorting leaves the stored times in their order. An even count averages the
// middle two: 1, 2, 4, 9 gives 3.
double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The console reporter that also keeps every time it shows.
class keeping_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // A failed run stores nothing, but the base class still prints it below.
      if (run.error_occurred) continue;
      // Repetitions share this name and so gather in one entry.
      times& t = kept[run.run_name.function_name];
      double cpu = seconds(run.GetAdjustedCPUTime(), run.time_unit);
      double real = seconds(run.GetAdjustedRealTime(), run.time_unit);
      if (run.run_type == Run::RT_Iteration) {
        t.cpu.push_back(cpu);
        t.real.push_back(real);
      } else if (run.aggregate_name == "median") {
        t.median_cpu = cpu;
        t.median_real = real;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The median seconds per iteration of a benchmark, or -1 when it did not run.
  double median_of(const std::string& name, bool real_time) const {
    auto it = kept.find(name);
    if (it == kept.end()) return -1;
    const times& t = it->second;
    double aggregate = real_time ? t.median_real : t.median_cpu;
    // With aggregates-only display the single repetitions are not reported, so the library's
    // median is used; with one repetition there is no aggregate and the stored times serve.
    return aggregate >= 0 ? aggregate : median(real_time ? t.real : t.cpu);
  }

 private:
  std::map<std::string, times> kept;
};

// Nanoseconds up to 10 us, microseconds above.
std::string readable(double s) {
  char text[32];
  if (s < 1e-5)
    std::snprintf(text, sizeof text, "%.1f ns", s * 1e9);
  else
    std::snprintf(text, sizeof text, "%.1f us", s * 1e6);
  return text;
}

void print_table(const keeping_reporter& reporter, const std::vector<pairing>& pairings) {
  std::printf("\n%-34s %-34s %12s %12s %7s %12s\n", "benchmark", "reference", "median", "reference",
              "ratio", "difference");
  for (const pairing& p : pairings) {
    double ours = reporter.median_of(p.ours, p.real_time);
    double reference = reporter.median_of(p.reference, p.real_time);
    if (ours < 0 || reference < 0) continue;  // filtered out, or failed
    // For 2 us against 1 us this prints a ratio of 2.00 and a difference of +1000.0 ns. The sign
    // is added by hand so that readable gets a value of zero or more.
    std::printf(
        "%-34s %-34s %12s %12s %7.2f %12s\n", p.ours.c_str(), p.reference.c_str(),
        readable(ours).c_str(), readable(reference).c_str(), ours / reference,
        (ours >= reference ? "+" + readable(ours - reference) : "-" + readable(reference - ours))
            .c_str());
  }
  std::printf("(median %s time per item; ratio = benchmark / reference)\n",
              "CPU or, for child processes, wall-clock");
}

}  // namespace

int run_and_compare(int argc, char** argv, const std::vector<pairing>& pairings) {
  // Defaults first, so that the same flags on the command line win.
  std::vector<char*> args{argv[0]};
  // Writable arrays, because Initialize takes char** arguments.
  char repetitions[] = "--benchmark_repetitions=5";
  char aggregates[] = "--benchmark_display_aggregates_only=true";
  args.push_back(repetitions);
  args.push_back(aggregates);
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  // Removes the flags it knows from args and lowers count, so whatever remains after the program
  // name is unrecognized and ends the run before any benchmark starts.
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  keeping_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  print_table(reporter, pairings);
  return 0;
}

}  // namespace bench

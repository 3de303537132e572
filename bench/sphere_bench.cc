// A whole sphere at 0.5 degree (361 thetas by 720 phis, the finest grid makers and simulators
// give) analysed as beamcalc analyses one: its directivity with the quadrature's error, its peak
// and the two principal cuts through it.
#include <benchmark/benchmark.h>

#include "patterns/principal_cuts.h"
#include "patterns/reference_patterns.h"
#include "patterns/sphere_directivity.h"

namespace {

// A sector panel tilted 6 degrees down and squinted 10 degrees: its peak is no grid axis.
const patterns::SpherePattern& panel() {
  static const patterns::SpherePattern sphere = [] {
    patterns::ReferencePattern r;
    r.kind = patterns::ReferenceKind::sector;
    r.peak_phi_deg = 10;
    r.peak_elevation_deg = -6;
    return patterns::sample_reference(r, 0.5);
  }();
  return sphere;
}

void bench_directivity(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(patterns::sphere_directivity(panel()));
}

void bench_principal_cuts(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(patterns::principal_cuts(panel()));
}

}  // namespace

BENCHMARK(bench_directivity)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_principal_cuts)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

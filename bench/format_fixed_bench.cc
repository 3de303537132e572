// format_fixed against std::to_chars with fixed precision, on the same values.
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/compare.h"
#include "fields/fixed_field.h"

namespace {

constexpr std::size_t count = 1024;  // a power of two, so that the index wraps with a mask

// Values for one kind of field, and the field's width and decimals.
struct field_inputs {
  const char* name;
  int width;
  int decimals;
  std::vector<float> values;
};

// A fixed seed: every run formats the same values.
std::vector<float> uniform(float low, float high) {
  std::mt19937 random(20240);
  std::uniform_real_distribution<float> pick(low, high);
  std::vector<float> v(count);
  for (float& x : v) x = pick(random);
  return v;
}

// Finite floats of every magnitude: most do not fit and become asterisks.
std::vector<float> any_finite() {
  std::mt19937 random(20241);
  std::vector<float> v;
  while (v.size() < count) {
    float x = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (x - x == 0) v.push_back(x);
  }
  return v;
}

const field_inputs inputs[] = {
    {"result_7.2", 7, 2, uniform(-10, 60)},  // directivities in dB, as the result records show
    {"echo_8.2", 8, 2, uniform(1, 360)},     // beamwidths, as the report's echo shows them
    {"any_finite_7.2", 7, 2, any_finite()},
};

void bench_format_fixed(benchmark::State& state, const field_inputs* in) {
  char out[128];
  std::size_t i = 0;
  for (auto _ : state) {
    fields::format_fixed(in->values[i], in->width, in->decimals, out);
    benchmark::DoNotOptimize(out[0]);
    benchmark::ClobberMemory();
    i = (i + 1) & (count - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

// The nearest the standard library comes: the digits only, without justification or asterisks.
void bench_to_chars(benchmark::State& state, const field_inputs* in) {
  char out[128];
  std::size_t i = 0;
  for (auto _ : state) {
    auto result = std::to_chars(out, out + sizeof out, static_cast<double>(in->values[i]),
                                std::chars_format::fixed, in->decimals);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::ClobberMemory();
    i = (i + 1) & (count - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::pairing> pairings;
  for (const field_inputs& in : inputs) {
    std::string ours = std::string("format_fixed/") + in.name;
    std::string reference = std::string("to_chars_fixed/") + in.name;
    benchmark::RegisterBenchmark(ours.c_str(), bench_format_fixed, &in);
    benchmark::RegisterBenchmark(reference.c_str(), bench_to_chars, &in);
    pairings.push_back({ours, reference});
  }
  return bench::run_and_compare(argc, argv, pairings);
}

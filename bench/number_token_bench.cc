// The number-token conversion against strtof, on the same tokens.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/compare.h"
#include "fields/number_token.h"

namespace {

constexpr std::size_t count = 1024;  // a power of two, so that the index wraps with a mask

struct token_inputs {
  const char* name;
  std::vector<std::string> tokens;
};

// Tokens as operators type them: whole degrees, a decimal or two, now and then an exponent.
std::vector<std::string> typed() {
  static const char* const forms[] = {"%.0f", "%.1f", "%.2f", "%.0f", "%.1e"};
  std::mt19937 random(20242);
  std::uniform_real_distribution<double> pick(0.5, 360);
  std::vector<std::string> v;
  char text[64];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, forms[i % 5], pick(random));
    v.push_back(text);
  }
  return v;
}

// Long significands (beyond nine digits) and exponents across the single range.
std::vector<std::string> long_digits() {
  std::mt19937 random(20243);
  std::uniform_real_distribution<double> mantissa(1, 10);
  std::uniform_int_distribution<int> exponent(-40, 38);
  std::vector<std::string> v;
  char text[64];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "%.17fE%d", mantissa(random), exponent(random));
    v.push_back(text);
  }
  return v;
}

const token_inputs inputs[] = {
    {"typed", typed()},
    {"long_digits", long_digits()},
};

// The conversion as the number list read does it: the character rules, then the value.
void bench_convert(benchmark::State& state, const token_inputs* in) {
  std::size_t i = 0;
  float value = 0;
  for (auto _ : state) {
    const std::string& token = in->tokens[i];
    fields::TokenStatus status = fields::check_number_token(token);
    if (status == fields::TokenStatus::ok) status = fields::convert_number_token(token, &value);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(value);
    i = (i + 1) & (count - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

void bench_strtof(benchmark::State& state, const token_inputs* in) {
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = nullptr;
    float value = std::strtof(in->tokens[i].c_str(), &end);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(end);
    i = (i + 1) & (count - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::pairing> pairings;
  for (const token_inputs& in : inputs) {
    std::string ours = std::string("convert_number_token/") + in.name;
    std::string reference = std::string("strtof/") + in.name;
    benchmark::RegisterBenchmark(ours.c_str(), bench_convert, &in);
    benchmark::RegisterBenchmark(reference.c_str(), bench_strtof, &in);
    pairings.push_back({ours, reference});
  }
  return bench::run_and_compare(argc, argv, pairings);
}

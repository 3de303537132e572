// NEC-2 output over arbitrary bytes: every input is either refused at a line within it, or read
// into one or more whole spheres, each with its NEC figures, that keep the grid's rules.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/sphere_checks.h"
#include "patterns/nec_output.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  patterns::NecOutput out;
  patterns::ReadError error;
  if (!patterns::read_nec_output(text, &out, &error)) {
    fuzz::check_refusal(text, error.line, error.message);
    return 0;
  }
  fuzz::check(patterns::is_nec_output(text), "what is read holds the heading");
  fuzz::check(!out.patterns.empty() && out.patterns.size() == out.figures.size(),
              "one or more patterns, each with its figures");
  for (const patterns::SpherePattern& s : out.patterns) {
    fuzz::check_sphere(s);
    fuzz::check(s.levels != patterns::SphereLevels::relative, "NEC gives gains in dBi");
    fuzz::check(!s.frequency_mhz || std::isfinite(*s.frequency_mhz), "a frequency is finite");
  }
  for (const patterns::NecFigures& f : out.figures)
    for (const auto& v : {f.efficiency_percent, f.average_power_gain, f.averaging_solid_angle_sr})
      fuzz::check(!v || std::isfinite(*v), "NEC's figures are finite");
  return 0;
}

// Grid CSV over arbitrary bytes: every input is either refused at a line within it, or read into
// a whole sphere that keeps the grid's rules; a grid with every point written and read back is
// the same grid.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "fuzz/sphere_checks.h"
#include "patterns/grid_file.h"

namespace {

// Every point given, and a theta off the poles (the writer keeps a pole's level at the first phi
// alone, so a grid of poles only would come back with that phi alone).
bool complete(const patterns::SpherePattern& s) {
  for (float l : s.level_db)
    if (std::isnan(l)) return false;
  for (double t : s.theta_deg)
    if (t != 0 && t != 180) return true;
  return false;
}

void check_round_trip(const patterns::SpherePattern& s) {
  std::string written = patterns::write_grid(s);
  patterns::SpherePattern back;
  patterns::ReadError error;
  fuzz::check(patterns::read_grid(written, &back, &error), "a written grid reads back",
              error.message);
  fuzz::check(back.theta_deg == s.theta_deg && back.phi_deg == s.phi_deg, "the same angles");
  fuzz::check(back.levels == s.levels, "the same kind of levels");
  for (std::size_t n = 0; n < s.level_db.size(); ++n)
    fuzz::check(fuzz::same_level(back.level_db[n], s.level_db[n]), "the same levels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  patterns::SpherePattern s;
  patterns::ReadError error;
  if (!patterns::read_grid(text, &s, &error)) {
    fuzz::check_refusal(text, error.line, error.message);
    return 0;
  }
  fuzz::check(patterns::is_grid_file(text), "what is read has a grid's header");
  fuzz::check_sphere(s);
  fuzz::check(s.levels != patterns::SphereLevels::directive_gain, "a grid holds gain or level");
  if (complete(s)) check_round_trip(s);
  return 0;
}

// Checks that every whole sphere a reader gives must pass, for the NEC-2 and grid fuzz targets.
#pragma once

#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "patterns/sphere.h"

namespace fuzz {

inline bool same_level(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// The grid's angles increase strictly within their ranges, it has a level (finite, -infinity
// or NaN for a point not given) at every point, each pole holds one level, and the notes are
// valid UTF-8.
inline void check_sphere(const patterns::SpherePattern& s) {
  check(!s.theta_deg.empty() && !s.phi_deg.empty(), "a sphere has angles");
  check(s.level_db.size() == s.theta_deg.size() * s.phi_deg.size(), "a level for every point");
  for (std::size_t i = 0; i < s.theta_deg.size(); ++i) {
    check(s.theta_deg[i] >= 0 && s.theta_deg[i] <= 180, "theta lies in [0, 180]");
    if (i > 0) check(s.theta_deg[i] > s.theta_deg[i - 1], "thetas increase strictly");
  }
  for (std::size_t j = 0; j < s.phi_deg.size(); ++j) {
    check(s.phi_deg[j] >= 0 && s.phi_deg[j] < 360, "phi lies in [0, 360)",
          std::to_string(s.phi_deg[j]));
    if (j > 0) check(s.phi_deg[j] > s.phi_deg[j - 1], "phis increase strictly");
  }
  for (float l : s.level_db)
    check(std::isfinite(l) || std::isnan(l) || l < 0, "a level is finite, -inf or NaN");
  for (std::size_t i = 0; i < s.theta_deg.size(); ++i) {
    if (s.theta_deg[i] != 0 && s.theta_deg[i] != 180) continue;
    for (std::size_t j = 0; j < s.phi_deg.size(); ++j)
      check(same_level(patterns::level_at(s, i, j), patterns::level_at(s, i, 0)),
            "a pole holds one level");
  }
  for (const std::string& note : s.notes)
    check(!note.empty() && valid_utf8(note), "a note is valid UTF-8");
}

}  // namespace fuzz

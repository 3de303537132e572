// Reading any pattern input the tools take, recognised in this order: NEC-2 output (it holds the
// "RADIATION PATTERNS" heading), a grid CSV (its header names theta_deg,phi_deg), and otherwise
// a pair of cuts as read_pattern reads them.
#pragma once

#include <string_view>
#include <vector>

#include "patterns/nec_output.h"
#include "patterns/pattern_file.h"
#include "patterns/sphere.h"

namespace patterns {

enum class InputKind { nec_output, grid, cuts };

// What an input holds: whole spheres (NEC-2 output or a grid), or the cuts of a pattern file.
struct PatternInput {
  InputKind kind = InputKind::cuts;
  std::vector<SpherePattern> spheres;   // NEC-2 output or a grid: one or more
  std::vector<NecFigures> nec_figures;  // NEC-2 output: one for each sphere
  PatternFile cuts;                     // the cuts
};

// Whichever kind text is (in the order above), read: true with *input filled, or false with
// *error set.
bool read_pattern_input(std::string_view text, PatternInput* input, ReadError* error);

}  // namespace patterns

// The per-set passes of the two calculators: which figures a set yields, and where a math error
// stops them. Both calculators and beamcalc take their figures from here.
#pragma once

#include <optional>

#include "models/directivity.h"
#include "models/math_check.h"

namespace models {

// The math error that stopped a pass: the function and what it made of its argument.
struct MathError {
  const char* function = nullptr;
  MathKind kind = MathKind::none;
  bool failed() const { return kind != MathKind::none; }
};

// beamtrio's figures in dB, each the very float its 7.2 fields show. The Gaussian and cardioid
// models and their two dB values make one step: a math error anywhere in it leaves both empty
// and stops the pass before Cos**N. Cos**N follows only when it applies; a math error there
// leaves the first two standing.
struct TrioFigures {
  std::optional<float> cardioid;
  std::optional<float> gaussian;
  std::optional<float> cos_n;
  MathError error;
  PlaneExponents gaussian_exponents;  // as the pass fitted them, for the validity rules
};
TrioFigures trio_figures(float e_plane, float h_plane, float level);

// beamnull's one figure in dB, or none when a math error stops the pass.
struct NullFigures {
  std::optional<float> dipole_null;
  MathError error;
  PlaneExponents exponents;  // as the pass fitted them, for the validity rules
};
NullFigures null_figures(float e_plane, float h_plane, float level);

}  // namespace models

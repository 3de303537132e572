// The models fitted to measured cuts: each model's exponent in each cut from the cut's beamwidth
// at a level, as beamtrio and beamnull fit them to typed beamwidths, and its power pattern there.
#pragma once

#include <array>

namespace patterns {

// The models that have a pattern to fit, in the order of beamcalc's figures.
enum class Model { cardioid, gaussian, cos_n, dipole_null };
inline constexpr int model_count = 4;

// One model fitted in one cut: its exponent there, and whether the cut is the E-plane, where the
// dipole null's pattern is not the cardioid's.
struct CutFit {
  Model model = Model::cardioid;
  float exponent = 0;
  bool e_plane = false;
};

// The fitted power relative to the peak at theta radians off it.
double fitted_power(const CutFit& fit, double theta);

// One model fitted to both cuts: cut[0] the horizontal one, cut[1] the vertical one.
struct ModelFit {
  CutFit cut[2];
};

// Whether both exponents are finite, so that the fit has a pattern in each cut.
bool is_finite(const ModelFit& fit);

// Each model, in the order of Model, fitted to the horizontal and the vertical cut's beamwidths
// in degrees at level_db below the peak (its magnitude counts). A model whose fit meets a math
// error has exponents that are not finite.
std::array<ModelFit, model_count> fit_models(float horizontal_deg, float vertical_deg,
                                             float level_db, bool vertical_is_e_plane);

}  // namespace patterns

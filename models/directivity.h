// The pattern models behind the calculators' directivity estimates, as pure functions.
#pragma once

#include "models/math_check.h"

namespace models {

// Evaluates cos, log10 and exp for a pass and records the first argument out of range, the math
// error that stops the pass, instead of ending the run; later calls then give NaN.
struct Guard {
  MathKind kind = MathKind::none;
  const char* function = nullptr;

  double cos(double x);
  double log10(double x);
  double exp(double x);
  bool failed() const { return kind != MathKind::none; }
};

// PI as stored (bits 0x40490FDB) and degrees to radians rounded to single precision.
inline constexpr float PI = 3.1415927f;
inline constexpr float RAD = static_cast<float>(static_cast<double>(PI) / 180.0);

// A model's fitted exponents in the two planes.
struct PlaneExponents {
  float e_plane = 0;
  float h_plane = 0;
};

// Combined directivity ratios of the three models of the first calculator; every per-plane
// quantity is stored in single precision before it is combined. The Gaussian beam's exponents
// go to *exponents when it is given.
float gaussian_beam(float e_plane, float h_plane, float level, Guard& guard,
                    PlaneExponents* exponents = nullptr);
float cardioid(float e_plane, float h_plane, float level, Guard& guard);
float cos_n(float e_plane, float h_plane, float level, Guard& guard);

// Whether the Cos**N model applies: both halves of the beamwidths as read below 90 degrees.
bool cos_n_applies(float e_plane, float h_plane);

// Directivity ratio of the pattern with a dipole null in its E-plane; its exponents go to
// *exponents when it is given.
float dipole_null(float e_plane, float h_plane, float level, Guard& guard,
                  PlaneExponents* exponents = nullptr);

// The fitted per-plane exponents, stored in single precision as the models store them: the
// Gaussian beam's N (its power is ((1 + cos t)/2)^2 exp(-N (1 - cos t))), the cardioid's M
// (power ((1 + cos t)/2)^M) and the Cos**N pattern's N (field cos^N t ahead, nothing behind).
float gaussian_exponent(float beamwidth, float level, Guard& guard);
float cardioid_exponent(float beamwidth, float level, Guard& guard);
float cos_n_exponent(float beamwidth, float level, Guard& guard);

// The dipole-null pattern's exponents: E-plane power cos^2 t ((1 + cos t)/2)^N_E, H-plane power
// ((1 + cos t)/2)^N_H.
PlaneExponents dipole_null_exponents(float e_plane, float h_plane, float level, Guard& guard);

// Each model's power pattern relative to its axis, at angle t (radians) off the axis, for the
// exponents above; for drawing and for checking the models' validity against their patterns.
double gaussian_power(float n, double t);
double cardioid_power(float m, double t);
double cos_n_power(float n, double t);
double dipole_null_e_power(float n_e, double t);  // the H-plane is cardioid_power(N_H, t)

// 10 log10 of a ratio, rounded to single precision as the fields show it.
float decibels(float ratio, Guard& guard);

}  // namespace models

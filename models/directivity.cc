#include "models/directivity.h"

#include <cmath>
#include <limits>

namespace models {

namespace {

constexpr float log10_e = 0.43429446f;  // log10 of the single e, rounded: bits 0x3EDE5BD8

double call(Guard& guard, const char* function, MathKind (*check)(double, double*), double x) {
  if (guard.failed()) return std::numeric_limits<double>::quiet_NaN();
  double result = 0;
  MathKind kind = check(x, &result);
  if (kind == MathKind::none) return result;
  guard.kind = kind;
  guard.function = function;
  return std::numeric_limits<double>::quiet_NaN();
}

double radians(float beamwidth) {
  return static_cast<double>(beamwidth) * static_cast<double>(RAD);
}

// Two planes' directivities combined by their harmonic mean.
float harmonic(float d_e, float d_h) {
  return static_cast<float>((static_cast<double>(d_e) * 2.0 * d_h) /
                            (static_cast<double>(d_e) + d_h));
}

float gaussian_n(float beamwidth, double level, Guard& g) {
  double a = radians(beamwidth);
  float t = static_cast<float>((1.0 - g.cos(a / 2)) * static_cast<double>(log10_e));
  return static_cast<float>(2.0 * (level / 20 + 2.0 * g.log10(g.cos(a / 4))) / t);
}

float cos_n_n(float beamwidth, double level, Guard& g) {
  double a = radians(beamwidth);
  return static_cast<float>(-level / (20.0 * g.log10(g.cos(a / 2))));
}

float gaussian_plane(float beamwidth, double level, Guard& g, float* exponent) {
  float n = gaussian_n(beamwidth, level, g);
  if (exponent) *exponent = n;
  double nd = n;
  return static_cast<float>(4.0 * nd * nd /
                            ((1.0 / nd + (2.0 * nd - 2.0)) - g.exp(-2.0 * nd) / nd));
}

float cardioid_plane(float beamwidth, double level, Guard& g) {
  double a = radians(beamwidth);
  return static_cast<float>(1.0 - level / (20.0 * g.log10(g.cos(a / 4))));
}

float cos_n_plane(float beamwidth, double level, Guard& g) {
  float n = cos_n_n(beamwidth, level, g);
  return static_cast<float>((2.0 * n + 1.0) * 2.0);
}

double magnitude(float level) {
  return std::fabs(static_cast<double>(level));
}

}  // namespace

double Guard::cos(double x) {
  return call(*this, "cos", check_cos, x);
}
double Guard::log10(double x) {
  return call(*this, "log10", check_log10, x);
}
double Guard::exp(double x) {
  return call(*this, "exp", check_exp, x);
}

float gaussian_beam(float e_plane, float h_plane, float level, Guard& guard,
                    PlaneExponents* exponents) {
  float* n_e = exponents ? &exponents->e_plane : nullptr;
  float* n_h = exponents ? &exponents->h_plane : nullptr;
  float d_e = gaussian_plane(e_plane, magnitude(level), guard, n_e);
  float d_h = gaussian_plane(h_plane, magnitude(level), guard, n_h);
  return harmonic(d_e, d_h);
}

float cardioid(float e_plane, float h_plane, float level, Guard& guard) {
  float d_e = cardioid_plane(e_plane, magnitude(level), guard);
  float d_h = cardioid_plane(h_plane, magnitude(level), guard);
  return harmonic(d_e, d_h);
}

float cos_n(float e_plane, float h_plane, float level, Guard& guard) {
  float d_e = cos_n_plane(e_plane, magnitude(level), guard);
  float d_h = cos_n_plane(h_plane, magnitude(level), guard);
  return harmonic(d_e, d_h);
}

float gaussian_exponent(float beamwidth, float level, Guard& guard) {
  return gaussian_n(beamwidth, magnitude(level), guard);
}

float cardioid_exponent(float beamwidth, float level, Guard& guard) {
  double a = radians(beamwidth);
  return static_cast<float>(-magnitude(level) / (20.0 * guard.log10(guard.cos(a / 4))));
}

float cos_n_exponent(float beamwidth, float level, Guard& guard) {
  return cos_n_n(beamwidth, magnitude(level), guard);
}

double gaussian_power(float n, double t) {
  double half = (1.0 + std::cos(t)) / 2;
  return half * half * std::exp(-static_cast<double>(n) * (1.0 - std::cos(t)));
}

double cardioid_power(float m, double t) {
  return std::pow((1.0 + std::cos(t)) / 2, m);
}

double cos_n_power(float n, double t) {
  double c = std::cos(t);
  return c > 0 ? std::pow(c, 2.0 * n) : 0.0;
}

double dipole_null_e_power(float n_e, double t) {
  double c = std::cos(t);
  return c * c * std::pow((1.0 + c) / 2, n_e);
}

bool cos_n_applies(float e_plane, float h_plane) {
  return static_cast<double>(e_plane) / 2 < 90 && static_cast<double>(h_plane) / 2 < 90;
}

PlaneExponents dipole_null_exponents(float e_plane, float h_plane, float level, Guard& g) {
  double l = magnitude(level);
  double a_e = radians(e_plane);
  double a_h = radians(h_plane);
  float s_e = static_cast<float>(20.0 * g.log10(g.cos(a_e / 4)));
  float n_e = static_cast<float>(-(l + 20.0 * g.log10(g.cos(a_e / 2))) / s_e);
  float n_h = static_cast<float>(-l / (20.0 * g.log10(g.cos(a_h / 4))));
  return {n_e, n_h};
}

float dipole_null(float e_plane, float h_plane, float level, Guard& g, PlaneExponents* exponents) {
  PlaneExponents n = dipole_null_exponents(e_plane, h_plane, level, g);
  if (exponents) *exponents = n;
  double ne = n.e_plane, nh = n.h_plane;
  return static_cast<float>(
      2.0 / ((1.0 / (nh + 1.0) + 1.0 / (ne + 1.0)) + 4.0 * (1.0 / (ne + 3.0) - 1.0 / (ne + 2.0))));
}

float decibels(float ratio, Guard& guard) {
  return static_cast<float>(10.0 * guard.log10(static_cast<double>(ratio)));
}

}  // namespace models

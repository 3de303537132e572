#include "models/math_check.h"

#include <cmath>

namespace models {

MathKind check_cos(double x, double* result) {
  if (!std::isfinite(x)) return MathKind::domain;
  *result = std::cos(x);
  return MathKind::none;
}

MathKind check_log10(double x, double* result) {
  if (std::isnan(x) || x < 0) return MathKind::domain;
  if (x == 0) return MathKind::singularity;
  *result = std::log10(x);
  return MathKind::none;
}

MathKind check_exp(double x, double* result) {
  if (std::isnan(x)) return MathKind::domain;
  double y = std::exp(x);
  if (std::isinf(y) && !std::isinf(x)) return MathKind::overflow;
  *result = y;
  return MathKind::none;
}

}  // namespace models

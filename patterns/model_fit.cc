#include "patterns/model_fit.h"

#include <cmath>

#include "models/directivity.h"

namespace patterns {

double fitted_power(const CutFit& fit, double theta) {
  switch (fit.model) {
    case Model::cardioid:
      return models::cardioid_power(fit.exponent, theta);
    case Model::gaussian:
      return models::gaussian_power(fit.exponent, theta);
    case Model::cos_n:
      return models::cos_n_power(fit.exponent, theta);
    case Model::dipole_null:
      break;
  }
  // The dipole's factor shapes the E-plane only; the H-plane is the cardioid's pattern.
  return fit.e_plane ? models::dipole_null_e_power(fit.exponent, theta)
                     : models::cardioid_power(fit.exponent, theta);
}

bool is_finite(const ModelFit& fit) {
  return std::isfinite(fit.cut[0].exponent) && std::isfinite(fit.cut[1].exponent);
}

std::array<ModelFit, model_count> fit_models(float horizontal_deg, float vertical_deg,
                                             float level_db, bool vertical_is_e_plane) {
  const float width[2] = {horizontal_deg, vertical_deg};
  int e = vertical_is_e_plane ? 1 : 0, h = 1 - e;
  models::Guard dipole_guard;
  models::PlaneExponents dipole =
      models::dipole_null_exponents(width[e], width[h], level_db, dipole_guard);
  std::array<ModelFit, model_count> fits;
  for (int m = 0; m < model_count; ++m) {
    // A guard of its own: once a guard has failed, its later calls give NaN.
    models::Guard guard;
    for (int c : {0, 1}) {
      CutFit& fit = fits[m].cut[c];
      fit.model = static_cast<Model>(m);
      fit.e_plane = c == e;
      switch (fit.model) {
        case Model::cardioid:
          fit.exponent = models::cardioid_exponent(width[c], level_db, guard);
          break;
        case Model::gaussian:
          fit.exponent = models::gaussian_exponent(width[c], level_db, guard);
          break;
        case Model::cos_n:
          fit.exponent = models::cos_n_exponent(width[c], level_db, guard);
          break;
        case Model::dipole_null:
          fit.exponent = c == e ? dipole.e_plane : dipole.h_plane;
          break;
      }
    }
  }
  return fits;
}

}  // namespace patterns

#include "models/closed_form.h"

#include <cmath>

namespace models {

float kraus_db(float e_plane, float h_plane) {
  return static_cast<float>(
      10.0 * std::log10(41253.0 / (static_cast<double>(e_plane) * static_cast<double>(h_plane))));
}

float tai_pereira_db(float e_plane, float h_plane) {
  double e = e_plane, h = h_plane;
  return static_cast<float>(10.0 * std::log10(72815.0 / (e * e + h * h)));
}

}  // namespace models

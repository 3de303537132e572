#include "models/passes.h"

#include "models/directivity.h"

namespace models {

namespace {

MathError error_of(const Guard& guard) {
  return {guard.function, guard.kind};
}

}  // namespace

TrioFigures trio_figures(float e_plane, float h_plane, float level) {
  TrioFigures figures;
  Guard guard;
  float gaussian = gaussian_beam(e_plane, h_plane, level, guard, &figures.gaussian_exponents);
  float cardioid_ratio = cardioid(e_plane, h_plane, level, guard);
  float cardioid_db = decibels(cardioid_ratio, guard);
  float gaussian_db = decibels(gaussian, guard);
  if (guard.failed()) {
    figures.error = error_of(guard);
    return figures;
  }
  figures.cardioid = cardioid_db;
  figures.gaussian = gaussian_db;

  if (!cos_n_applies(e_plane, h_plane)) return figures;
  float cos_n_db = decibels(cos_n(e_plane, h_plane, level, guard), guard);
  if (guard.failed()) {
    figures.error = error_of(guard);
    return figures;
  }
  figures.cos_n = cos_n_db;
  return figures;
}

NullFigures null_figures(float e_plane, float h_plane, float level) {
  NullFigures figures;
  Guard guard;
  float db = decibels(dipole_null(e_plane, h_plane, level, guard, &figures.exponents), guard);
  if (guard.failed()) {
    figures.error = error_of(guard);
    return figures;
  }
  figures.dipole_null = db;
  return figures;
}

}  // namespace models

#include "beamcalc/estimate.h"

#include <cmath>

#include "models/closed_form.h"
#include "models/directivity.h"
#include "models/passes.h"

namespace beamcalc {

namespace {

constexpr std::string_view names[figure_count] = {"cardioid",    "gaussian", "cos_n",
                                                  "dipole_null", "kraus",    "tai_pereira"};

std::string math_reason(const models::MathError& error) {
  const char* kind = error.kind == models::MathKind::domain        ? "DOMAIN"
                     : error.kind == models::MathKind::singularity ? "SING"
                                                                   : "OVERFLOW";
  return std::string("math error (") + error.function + " " + kind + ")";
}

// The Gaussian pattern's peak leaves the axis when its exponent falls below -1 in a plane: near
// the axis the power goes as 1 - (1 + N) t^2 / 2.
bool gaussian_off_axis(const Set& set) {
  models::Guard guard;
  float n_e = models::gaussian_exponent(set.e_plane, set.level, guard);
  float n_h = models::gaussian_exponent(set.h_plane, set.level, guard);
  return !guard.failed() && (n_e < -1 || n_h < -1);
}

// The dipole factor alone falls by more than the level at half the E-plane beamwidth: the fitted
// pattern then grows towards the back.
bool dipole_exponent_negative(const Set& set) {
  models::Guard guard;
  models::DipoleNullExponents n =
      models::dipole_null_exponents(set.e_plane, set.h_plane, set.level, guard);
  return !guard.failed() && n.e_plane < 0;
}

struct Slot {
  std::optional<float>& value;
  std::string& reason;
};

// The first reason that applies, in the order: the model's own range, no directivity, math error.
void settle(Slot slot, std::string_view name, std::string range_reason, std::optional<float> figure,
            const models::MathError& error) {
  std::string why;
  if (!range_reason.empty()) {
    why = std::move(range_reason);
  } else if (figure && !(*figure >= 0)) {
    why = "below 0 dBi (no directivity)";
  } else if (!figure && error.failed()) {
    why = math_reason(error);
  } else if (!figure) {
    why = "no figure";
  }
  if (why.empty()) {
    slot.value = figure;
    return;
  }
  slot.value.reset();
  slot.reason = std::string(name) + ": " + why;
}

}  // namespace

std::string_view figure_name(Figure figure) {
  return names[static_cast<int>(figure)];
}

bool is_three_db(float level) {
  double l = std::fabs(static_cast<double>(level));
  return l >= 2.95 && l <= 3.05;
}

Estimates estimate(const Set& set) {
  Estimates out;
  auto slot = [&](Figure f) {
    int i = static_cast<int>(f);
    return Slot{out.value[i], out.reason[i]};
  };
  models::TrioFigures trio = models::trio_figures(set.e_plane, set.h_plane, set.level);
  models::NullFigures null = models::null_figures(set.e_plane, set.h_plane, set.level);
  bool wide = !models::cos_n_applies(set.e_plane, set.h_plane);

  settle(slot(Figure::cardioid), "cardioid", "", trio.cardioid, trio.error);
  settle(slot(Figure::gaussian), "gaussian",
         gaussian_off_axis(set) ? "peak off the axis (N < -1)" : "", trio.gaussian, trio.error);
  settle(slot(Figure::cos_n), "cos_n", wide ? "beamwidth 180 degrees or more" : "", trio.cos_n,
         trio.error);
  settle(slot(Figure::dipole_null), "dipole_null",
         dipole_exponent_negative(set) ? "E-plane exponent negative" : "", null.dipole_null,
         null.error);

  bool three_db = is_three_db(set.level);
  std::string not_three = three_db ? "" : "holds only at 3 dB";
  settle(slot(Figure::kraus), "kraus", not_three, models::kraus_db(set.e_plane, set.h_plane), {});
  settle(slot(Figure::tai_pereira), "tai_pereira", not_three,
         models::tai_pereira_db(set.e_plane, set.h_plane), {});
  return out;
}

}  // namespace beamcalc

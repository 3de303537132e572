// Whole-sphere patterns rebuilt from two principal cuts, so that each way of filling in the
// pattern off the cuts can be measured against a whole sphere.
//
// The cuts are placed about their peaks (forward_peak_sample): in a frame where the peak lies
// ahead on the horizon, az is the horizontal angle from the horizontal cut's peak and el the
// elevation from the vertical cut's, and the cuts cross at the peak and at the direction
// opposite it. The pattern is rebuilt there untilted and then turned, as a whole, so that its
// peak lands at the vertical cut's peak angle in the vertical plane of the horizontal cut's
// peak: the vertical cut comes back exactly, and the horizontal cut on the great circle through
// the peak at right angles to that plane. Each cut's power is relative to its own maximum and
// linear in angle between samples (power_at). Where the cuts disagree opposite the peak, the
// horizontal cut's level holds there: the separable rule meets it by its own construction; for
// the others the vertical cut's back half is moved to meet it, by a shift in dB growing
// linearly from nothing at 90 degrees from the peak to the whole difference at 180 (the result
// never above the peak), and a note says by how much.
#pragma once

#include <optional>
#include <string_view>

#include "patterns/cut.h"
#include "patterns/sphere.h"

namespace patterns {

enum class Reconstruction {
  separable,   // the separable rule of cut_directivity.h, point by point
  elliptical,  // p_V cos^2 + p_H sin^2 round the peak, as cut_directivity.h's elliptical rule
  bilinear     // weighted bilinear interpolation in dB between the cuts
};

// Every reconstruction, in the order a comparison lists them.
inline constexpr Reconstruction reconstructions[] = {
    Reconstruction::separable, Reconstruction::elliptical, Reconstruction::bilinear};

// The name of a reconstruction, as the command line takes it, and back; empty for no such name.
std::string_view reconstruction_name(Reconstruction method);
std::optional<Reconstruction> reconstruction_named(std::string_view name);

// The pattern that method rebuilds from two full-circle cuts, on the grid of theta 0 to 180
// and phi 0 to 360 (less one step) every step_deg, in dB with the horizontal cut's maximum
// level at the peak. Empty unless both cuts go round the full circle and step_deg divides 180
// into 1 to 1800 whole steps.
std::optional<SpherePattern> reconstruct(Reconstruction method, const Cut& horizontal,
                                         const Cut& vertical, double step_deg);

}  // namespace patterns

// What beamcalc cuts --compare prints for whole spheres already read: each sphere rebuilt from
// its own two principal cuts by every reconstruction, and measured against it, one row per
// reconstruction, as the table, CSV or JSON Lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beamcalc/row_writer.h"
#include "patterns/reconstruction.h"
#include "patterns/sphere.h"
#include "patterns/sphere_compare.h"

namespace beamcalc {

// One reconstruction of a sphere measured against it. The rebuilt pattern lies on the sphere's
// own grid: rebuilt at the sphere's step and read at its directions (power_at).
struct SphereComparison {
  patterns::Reconstruction method = patterns::Reconstruction::separable;
  std::optional<patterns::SphereErrors> errors;
  std::optional<float> directivity_dbi;  // the rebuilt grid's
  std::optional<float> delta_db;         // the rebuilt grid's directivity minus the sphere's
  std::vector<std::string> notes;        // why a figure is missing, and the reconstruction's
};

// The sphere's directivity and its comparison with every reconstruction, in their list's order.
struct SphereComparisons {
  std::optional<float> directivity_dbi;
  std::optional<float> error_db;
  std::vector<SphereComparison> methods;
};

SphereComparisons compare_sphere(const patterns::SpherePattern& sphere);

// What goes before the first sphere: the CSV header row; nothing for the other formats.
std::string compare_header_text(const Output& output);

// One sphere's rows, named path: in the table a block headed by the file's line (its frequency
// and directivity), without the empty line that separates it from the block before.
std::string compare_sphere_text(Output& output, std::string_view path,
                                const patterns::SpherePattern& sphere,
                                const SphereComparisons& comparisons);

}  // namespace beamcalc

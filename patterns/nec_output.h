// Reading the radiation patterns of a NEC-2 output file (as nec2c writes it) as whole spheres.
//
// Every block that follows a "RADIATION PATTERNS" heading is one pattern. Its column heading
// says "POWER GAINS" (absolute gain, dBi) or "DIRECTIVE GAINS" (directivity only); its rows are
// "theta phi pol1 pol2 total ..." and the reader takes the fifth number, the total gain, whatever
// the two polarisation columns are called (VERTC HORIZ or MAJOR MINOR). The block ends at the
// first line that is not such a row. A total of -999.99 dB or below, NEC's floor, is no field
// (-infinity). The pattern's frequency is the last "FREQUENCY :" line (FREQUENCY = in older
// outputs) before it, in MHz; its efficiency the last power budget's "EFFICIENCY" line before
// it; and NEC's own "AVERAGE POWER GAIN: g - SOLID ANGLE USED IN AVERAGING: (s)*PI STERADIANS"
// line, when it follows the block before the next one, is kept with it. Everything else (the
// normalised-gain table after a block included) is passed over. The rows are placed on the grid
// as sphere_of_points says: theta within [0, 180], a phi of 360 repeating phi 0 dropped, a pole
// taking the mean power of its phis.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "patterns/pattern_file.h"
#include "patterns/sphere.h"

namespace patterns {

// What NEC itself says of one pattern, where its output says it.
struct NecFigures {
  std::optional<double> efficiency_percent;        // radiated over input power, in percent
  std::optional<double> average_power_gain;        // a ratio, over the solid angle below
  std::optional<double> averaging_solid_angle_sr;  // in steradians
};

// The patterns of an output in the order of the file, each with its NEC figures.
struct NecOutput {
  std::vector<SpherePattern> patterns;
  std::vector<NecFigures> figures;  // one for each pattern
};

// Whether text holds NEC-2's "RADIATION PATTERNS" heading.
bool is_nec_output(std::string_view text);

// Reads text as NEC-2 output: true with *output filled (at least one pattern), or false with
// *error set.
bool read_nec_output(std::string_view text, NecOutput* output, ReadError* error);

}  // namespace patterns

// The sweep as a table: one line per input set with every figure the calculators print.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "beamchart/sweep.h"

namespace beamchart {

// The header line naming the columns.
extern const std::string_view csv_header;

// A header and one line per row, LF ended. Estimates appear as the calculators' 7.2 fields
// show them, without the leading blanks, and empty where they print none; the beamwidths and
// level in the shortest form that a calculator reads back to the same values.
std::string csv_text(std::span<const Row> rows);

}  // namespace beamchart

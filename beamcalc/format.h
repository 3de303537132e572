// The output formats of the estimates: an aligned table, CSV and JSON Lines, a row at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/estimate.h"

namespace beamcalc {

enum class Format { table, csv, json };

// The state of one output: its format, the decimals of the figures, and for the table the
// distinct reasons met so far, numbered in order of first appearance.
struct Output {
  Format format = Format::table;
  int decimals = 2;
  std::vector<std::string> notes;
};

// What goes before the first row: the table's two header lines, the CSV header row; nothing
// for JSON Lines.
std::string header_text(const Output& output);

// One row, LF ended.
std::string row_text(Output& output, const models::Set& set, const models::Estimates& estimates);

// The same row appended to out, so that a caller that reuses out makes no allocation per row.
void append_row(Output& output, const models::Set& set, const models::Estimates& estimates,
                std::string& out);

// What goes after the last row: the table's numbered notes; nothing for the other formats.
std::string footer_text(const Output& output);

// A figure with the given decimals (0 to 6), from its exact binary value with ties to even (at 2 the
// calculators' 7.2 field without its padding); no point at 0 decimals.
std::string figure_text(float x, int decimals);

// The CSV header row, LF ended.
std::string_view csv_header();

}  // namespace beamcalc

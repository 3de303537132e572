// Reading a pair of pattern cuts from a Planet (MSI) pattern file or a CSV export.
//
// The first line that is not blank decides the format: a line of exactly three comma-separated
// fields makes the text CSV, unless its first word is one of the MSI keys below (a NAME may well
// hold commas); anything else is read as MSI. A UTF-8 byte order mark at the start is skipped,
// lines may end in CR LF, and blank lines are skipped everywhere.
//
// MSI: header lines "KEY value" in any order and any case, then "HORIZONTAL n" and "VERTICAL n"
// (in either order), each followed by n sample lines "angle attenuation" separated by blanks or
// tabs, angles from 0 to below 360 (360 may close a cut that begins at 0, and is dropped),
// attenuation in dB below the cut's maximum. The vertical cut's angles (0 the horizon ahead, 90
// straight down) are turned into the cuts' convention (positive upwards) within (-180, 180]; the
// horizontal cut keeps the file's angles. Both cuts go round the full circle.
//
// CSV: rows "angle,e_db,h_db", the first row optionally a header (its first field not a number),
// angles increasing within -360 to 360, levels in dB with higher meaning stronger. The E-plane
// column is the vertical cut and the H-plane column the horizontal one, both on the file's
// angles. A last angle 360 from the first repeats it and is dropped. The cuts go round the full
// circle when that closing sample was there or when the gap over 360 from the last angle back to
// the first is no wider than the widest step between samples; otherwise they are partial.
//
// Numbers are an optional sign, digits with an optional point, and an optional exponent, read
// with std::from_chars independent of the locale; infinities and NaN are not numbers, and a value
// beyond single precision is out of range.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beamcalc/cut.h"

namespace beamcalc {

// Every cut needs at least this many samples.
inline constexpr std::size_t min_samples = 8;

// A dBd gain is this much more in dBi.
inline constexpr double dbd_to_dbi = 2.15;

enum class PatternFormat { msi, csv };

// A header line the reader keeps only as text: its key as written and the rest of the line.
struct HeaderField {
  std::string key;
  std::string value;
};

// What a pattern file holds. The text fields are the header values as written, blanks at either
// end trimmed, bytes passed through unchanged; repeated COMMENT lines are joined by line feeds,
// and for any other key given twice the last line counts. A CSV file has only the cuts.
struct PatternFile {
  PatternFormat format = PatternFormat::msi;
  std::string name;
  std::string make;
  std::string frequency;
  std::string h_width;
  std::string v_width;
  std::string front_to_back;
  std::string tilt;
  std::string polarization;
  std::string comment;
  std::optional<float> gain_dbi;  // the stated gain, turned into dBi
  std::string gain_note;          // says so when the gain's unit was assumed
  std::vector<HeaderField> other;
  Cut horizontal;  // the H-plane cut
  Cut vertical;    // the E-plane cut
};

// Why a file was refused: the line (from 1, never beyond the input's last line) and what is wrong
// there, for the caller's "FILE:LINE: message".
struct ReadError {
  std::size_t line = 0;
  std::string message;
};

// Reads text as a pattern file: true with *file filled, or false with *error set and *file left
// in an unspecified state.
bool read_pattern(std::string_view text, PatternFile* file, ReadError* error);

}  // namespace beamcalc

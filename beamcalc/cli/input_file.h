// Reading an input whole, a file or standard input, within the size limit of its kind of file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace beamcalc::cli {

// The most bytes an input of one kind may hold (a whole number of MiB), and the kind as
// messages name it.
struct InputLimit {
  std::size_t bytes;
  std::string_view kind;
};

// A cut of a million samples in each plane takes about 50 MB as Planet lines of 25 bytes, or
// 35 MB as CSV rows; the limit leaves room for longer numbers and comments.
inline constexpr InputLimit pattern_file_limit{std::size_t{128} << 20, "a pattern file"};

// How messages name an input: "(standard input)" for "-", else the path as given.
std::string input_name(const std::string& path);

// Reads the input at path ('-' is standard input) whole into *text. Returns "" or what went
// wrong, for the caller's "NAME: what": the system's text for a failed open or read, or
// "larger than 128 MiB, the limit for a pattern file".
std::string read_input(const std::string& path, const InputLimit& limit, std::string* text);

}  // namespace beamcalc::cli

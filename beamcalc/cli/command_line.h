// What the command lines of beamcalc have in common: numbers that are values, never options,
// usage errors, and the version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace beamcalc::cli {

inline constexpr int status_ok = 0, status_failed = 1, status_usage = 2;

// The arguments split for getopt_long: options with their arguments (argv[0] first), and the
// numbers, which are values even where they start with '-'. takes_argument tells the options
// whose argument is the next word.
struct SplitArguments {
  std::vector<char*> options;
  std::vector<std::string_view> numbers;
};
SplitArguments split_arguments(int argc, char** argv, std::string_view takes_argument_short,
                               const std::vector<std::string_view>& takes_argument_long);

// A usage error: the message and where to look, on standard error; returns status_usage.
int usage_error(std::string_view command, const std::string& message);

// An integer option in [low, high]; false when it is not one.
bool parse_integer(std::string_view text, int low, int high, int* value);

}  // namespace beamcalc::cli

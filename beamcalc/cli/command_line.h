// What the command lines of beamcalc have in common: numbers that are values, never options, the
// options read one at a time, the one way a fault is reported, and the help and the version.
#pragma once

#include <getopt.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "beamcalc/fault.h"

namespace beamcalc::cli {

// The arguments split for getopt_long: options with their arguments (argv[0] first), and the
// numbers, which are values even where they start with '-'.
struct SplitArguments {
  std::vector<char*> options;
  std::vector<std::string_view> numbers;
};

// One command's options, read with getopt_long one at a time. An option that takes a value
// (a letter followed by ':' in short_options, or required_argument) takes the next word as it,
// number or not.
struct OptionReader {
  SplitArguments split;
  int count = 0;  // the words in split.options for getopt_long
  const char* short_options = nullptr;
  const ::option* long_options = nullptr;
};

// A reader over the arguments (argv[0] is the command); short_options starts with ':'.
OptionReader read_options(int argc, char** argv, const char* short_options,
                          const ::option* long_options);

// The next option's letter, its value in *value; -1 after the last option, or '?' with *fault
// set for an unknown option or one without its value.
int next_option(OptionReader& reader, std::string_view* value, Fault* fault);

// The words after the last option that are not numbers.
std::span<char* const> operands(const OptionReader& reader);

// Reports a fault as every command does: a usage fault with where to look (command --help), any
// other as a message. Returns the fault's exit status.
int report(std::string_view command, const Fault& fault);

// Text that goes to standard output alone, such as the help; returns the exit status.
int answer(std::string_view text);

// "beamcalc VERSION", LF ended.
std::string_view version_text();

}  // namespace beamcalc::cli

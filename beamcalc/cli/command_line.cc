#include "beamcalc/cli/command_line.h"

#include <charconv>

#include "beamcalc/cli/message.h"
#include "beamcalc/set_line.h"

namespace beamcalc::cli {

SplitArguments split_arguments(int argc, char** argv, std::string_view takes_argument_short,
                               const std::vector<std::string_view>& takes_argument_long) {
  SplitArguments split;
  split.options.push_back(argv[0]);
  bool values_only = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    float unused = 0;
    if (values_only || parse_number(arg, &unused) != NumberStatus::not_a_number) {
      split.numbers.push_back(arg);
      continue;
    }
    if (arg == "--") {
      values_only = true;
      continue;
    }
    split.options.push_back(argv[i]);
    bool separate = false;
    if (arg.size() == 2 && arg[0] == '-' &&
        takes_argument_short.find(arg[1]) != std::string_view::npos)
      separate = true;
    for (std::string_view name : takes_argument_long)
      if (arg == name) separate = true;
    if (separate && i + 1 < argc) split.options.push_back(argv[++i]);
  }
  split.options.push_back(nullptr);
  return split;
}

int usage_error(std::string_view command, const std::string& message) {
  write_message(message_text({message}) + "Try '" + std::string(command) +
                " --help' for more information.\n");
  return status_usage;
}

bool parse_integer(std::string_view text, int low, int high, int* value) {
  int x = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (ec != std::errc() || end != text.data() + text.size() || x < low || x > high) return false;
  *value = x;
  return true;
}

}  // namespace beamcalc::cli

#include "beamcalc/cli/command_line.h"

#include "beamcalc/cli/message.h"
#include "beamcalc/cli/sink.h"
#include "beamcalc/set_line.h"

namespace beamcalc::cli {

namespace {

// Whether arg is an option whose value is the next word.
bool takes_value(std::string_view arg, const char* short_options, const ::option* long_options) {
  if (arg.size() == 2 && arg[0] == '-' && arg[1] != ':') {
    std::string_view letters = short_options;
    std::size_t at = letters.find(arg[1]);
    if (at != std::string_view::npos && letters.substr(at + 1, 1) == ":") return true;
  }
  for (const ::option* o = long_options; o->name; ++o)
    if (o->has_arg == required_argument && arg.starts_with("--") && arg.substr(2) == o->name)
      return true;
  return false;
}

SplitArguments split_arguments(int argc, char** argv, const char* short_options,
                               const ::option* long_options) {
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
    if (takes_value(arg, short_options, long_options) && i + 1 < argc)
      split.options.push_back(argv[++i]);
  }
  split.options.push_back(nullptr);
  return split;
}

}  // namespace

OptionReader read_options(int argc, char** argv, const char* short_options,
                          const ::option* long_options) {
  OptionReader reader{split_arguments(argc, argv, short_options, long_options), 0, short_options,
                      long_options};
  reader.count = static_cast<int>(reader.split.options.size()) - 1;
  // getopt_long keeps its place in globals: a new command line starts them again.
  opterr = 0;
  optind = 1;
  return reader;
}

int next_option(OptionReader& reader, std::string_view* value, Fault* fault) {
  int c = ::getopt_long(reader.count, reader.split.options.data(), reader.short_options,
                        reader.long_options, nullptr);
  *value = optarg ? optarg : "";
  if (c != ':' && c != '?') return c;
  std::string option = reader.split.options[optind - 1];
  *fault =
      usage_fault(c == ':' ? "option " + option + " needs a value" : "unknown option " + option);
  return '?';
}

std::span<char* const> operands(const OptionReader& reader) {
  return std::span<char* const>(reader.split.options).subspan(optind, reader.count - optind);
}

int report(std::string_view command, const Fault& fault) {
  if (fault.status == status_usage)
    write_message(message_text({fault.message}) + "Try '" + std::string(command) +
                  " --help' for more information.\n");
  else
    message({fault.message});
  return fault.status;
}

int answer(std::string_view text) {
  Sink out;
  put(out, text);
  flush(out);
  return sink_status(out, "standard output");
}

std::string_view version_text() {
  return "beamcalc " BEAMCALC_VERSION "\n";
}

}  // namespace beamcalc::cli

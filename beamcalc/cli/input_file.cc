#include "beamcalc/cli/input_file.h"

#include <cstring>

#include "fields/read_file.h"

namespace beamcalc::cli {

std::string input_name(const std::string& path) {
  return path == "-" ? "(standard input)" : path;
}

std::string read_input(const std::string& path, const InputLimit& limit, std::string* text) {
  int error = path == "-" ? fields::read_all(0, limit.bytes, text)
                          : fields::read_file(path.c_str(), limit.bytes, text);
  if (error) return std::strerror(error);
  if (text->size() > limit.bytes) {
    text->clear();
    text->shrink_to_fit();
    return "larger than " + std::to_string(limit.bytes >> 20) + " MiB, the limit for " +
           std::string(limit.kind);
  }
  return "";
}

}  // namespace beamcalc::cli

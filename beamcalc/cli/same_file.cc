#include "beamcalc/cli/same_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "beamcalc/cli/input_file.h"

namespace beamcalc::cli {

std::optional<FileId> file_id(const std::string& path) {
  struct stat st;
  int result = path == "-" ? ::fstat(0, &st) : ::stat(path.c_str(), &st);
  if (result != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

std::optional<FileId> standard_output_file_id() {
  struct stat st;
  if (::fstat(1, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

Fault overwrite_fault(const std::optional<FileId>& output, std::string_view output_name,
                      const std::vector<std::string>& inputs) {
  if (!output) return {};
  for (const std::string& path : inputs) {
    std::optional<FileId> input = file_id(path);
    if (input && input->device == output->device && input->inode == output->inode)
      return usage_fault(std::string(output_name) + " is the same file as the input " +
                         input_name(path));
  }
  return {};
}

}  // namespace beamcalc::cli

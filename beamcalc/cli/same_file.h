// Whether an output would write over one of the run's inputs: files told apart by device and
// inode, whatever name, link or /dev/fd/N reaches them.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beamcalc/fault.h"

namespace beamcalc::cli {

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
};

// The file that path names after links, standard input's for "-"; none when there is none.
std::optional<FileId> file_id(const std::string& path);

// Standard output's file when it is a regular one: a terminal or a pipe is never an input's
// content, so it cannot be written over.
std::optional<FileId> standard_output_file_id();

// No fault when output is none of the inputs, else the usage fault naming both: "OUTPUT is the
// same file as the input NAME", output as messages name it.
Fault overwrite_fault(const std::optional<FileId>& output, std::string_view output_name,
                      const std::vector<std::string>& inputs);

}  // namespace beamcalc::cli

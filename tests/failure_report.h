// Reading the failure reports that the programs write to standard error.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"

namespace e2e {

inline const std::string traceback_header =
    "Image              PC        Routine            Line        Source             ";

// The lines of `text` without their LFs; a tail without LF becomes a last line marked "[no LF]".
inline std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.emplace_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(std::string(text.substr(start)) + "[no LF]");
  return lines;
}

// One call frame: image name (17), blanks, 8 upper-case hex digits, blanks, routine (17),
// blanks, line number right-justified (10), blanks, source file.
inline bool is_traceback_row(std::string_view row) {
  if (row.size() < 60 || row.find("[no LF]") != std::string_view::npos) return false;
  for (size_t gap : {17u, 27u, 46u, 58u}) {
    if (row.substr(gap, 2) != "  ") return false;
  }
  for (char c : row.substr(19, 8)) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) return false;
  }
  return row[0] != ' ' && row[29] != ' ' && row[57] != ' ';
}

// Whether lines[from...] are exactly one traceback block: its header and 1 to 20 frame rows.
inline testing::AssertionResult is_traceback(const std::vector<std::string>& lines, size_t from) {
  if (lines.size() <= from + 1) return testing::AssertionFailure() << "no traceback rows";
  if (lines[from] != traceback_header) {
    return testing::AssertionFailure() << "header is [" << visible(lines[from]) << "]";
  }
  if (lines.size() - from - 1 > 20) return testing::AssertionFailure() << "more than 20 rows";
  for (size_t i = from + 1; i < lines.size(); ++i) {
    if (!is_traceback_row(lines[i])) {
      return testing::AssertionFailure() << "line " << i << " is [" << visible(lines[i]) << "]";
    }
  }
  return testing::AssertionSuccess();
}

// Standard error of a severe failure: exactly `leading` lines, then the traceback block.
inline testing::AssertionResult is_severe_report(const std::string& err,
                                                 const std::vector<std::string>& leading) {
  std::vector<std::string> lines = lines_of(err);
  for (size_t i = 0; i < leading.size(); ++i) {
    if (i >= lines.size() || lines[i] != leading[i]) {
      return testing::AssertionFailure() << "line " << i << " differs in: " << visible(err);
    }
  }
  testing::AssertionResult block = is_traceback(lines, leading.size());
  if (!block) return block << " in: " << visible(err);
  return block;
}

}  // namespace e2e

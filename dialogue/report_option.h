// The report option: the question at start, the report file and the copies written into it.
#pragma once

#include <span>
#include <string_view>

#include "dialogue/record_output.h"

namespace dialogue {

// Writes the console title continued by the report question and, on yes, takes the file name
// (falling back on first_argument, then on a repeated prompt), opens the file and writes header
// into it. Returns the report flag: 1 when a report is kept, else 0.
int report_question(std::string_view console_title, std::span<const Item> header,
                    const char* first_argument);

// Repeats a console write of result records in the report when the report flag is 1.
void report_copy(int report, std::span<const Item> items, std::span<const float> values);

// Where a report name leads.
enum class ReportTarget { file, standard_output, standard_error, discard, standard_input, device };

// Classifies a trimmed report name; for a device, *device receives its path.
ReportTarget report_target(std::string_view name, const char** device);

// The name trimmed of leading blanks and of trailing blanks and NUL bytes.
std::string_view trim_report_name(std::string_view name);

}  // namespace dialogue

// The steps of the dialogue that both calculators take around their own pass, in their words:
// the report question and the report's header, each input set's prompt and echo, and the end of
// a pass that stopped on a math error.
#pragma once

#include <string_view>

#include "dialogue/input_set.h"
#include "models/passes.h"

namespace calculators {

// Asks for the report after the console title; a report kept begins with the file title and the
// credit line. Returns the report flag: 1 when a report is kept, else 0.
int report_question(std::string_view console_title, std::string_view file_title,
                    const char* first_argument);

// Prompts for the next set and reads it into set; a zero product stops the run, any other set is
// echoed into the report.
void next_input_set(int report, dialogue::InputSet& set);

// Ends the run with the math error report when a pass stopped on one.
void end_on_math_error(const models::MathError& error);

}  // namespace calculators

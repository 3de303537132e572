/*
 * Supplies the wording the calculators share and leaves the work to the dialogue functions. The
 * dialogue's next_input_set stops the run on a zero product, so a caller that gets control back
 * holds a set to compute with. A pass records its math error and returns normally; the run ends
 * only when end_on_math_error is then called with it.
 */
#include "calculators/steps.h"

#include "dialogue/math_error.h"
#include "dialogue/record_output.h"
#include "dialogue/report_option.h"

namespace calculators {

using dialogue::field;
using dialogue::Item;
using dialogue::record_break;
using dialogue::stay_on_line;
using dialogue::text;

namespace {

constexpr Item prompt[] = {text(" Enter E-, H-plane beamwidths, level (dB) (0 terminates) "),
                           stay_on_line()};
// The first field item takes two values, E- and H-plane, and the second takes the level.
constexpr Item echo[] = {text(" E-, H-plane beamwidths: "), field(8, 2, 2), text(" Level (dB): "),
                         field(7, 2)};

// The kind of a pass's math error as the report names it; a pass without one never comes here.
dialogue::MathFault fault_of(models::MathKind kind) {
  switch (kind) {
    case models::MathKind::domain:
      return dialogue::MathFault::domain;
    case models::MathKind::singularity:
      return dialogue::MathFault::singularity;
    // Any kind without its own case would be reported as an overflow.
    default:
      return dialogue::MathFault::overflow;
  }
}

}  // namespace

int report_question(std::string_view console_title, std::string_view file_title,
                    const char* first_argument) {
  // Built on each call, unlike prompt and echo, because file_title comes from the caller.
  const Item header[] = {record_break(),
                         text(file_title),
                         record_break(),
                         record_break(),
                         text(" Supplement to Quellmark by Dorvenne"),
                         record_break()};
  return dialogue::report_question(console_title, header, first_argument);
}

void next_input_set(int report, dialogue::InputSet& set) {
  dialogue::next_input_set(report, prompt, echo, set);
}

void end_on_math_error(const models::MathError& error) {
  // Without an error control returns to the caller; otherwise report_math_error does not return.
  if (error.failed()) dialogue::report_math_error(error.function, fault_of(error.kind));
}

}  // namespace calculators

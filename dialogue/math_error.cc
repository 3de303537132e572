/*
 * Gathers the report text and the traceback in one buffer, writes them to standard error together
 * and ends the run. The text goes in first, because the traceback is appended where it stops.
 */
#include "dialogue/math_error.h"

#include "dialogue/run_frame.h"
#include "dialogue/traceback.h"
#include "fields/bytes.h"

namespace dialogue {

void report_math_error(const char* function, MathFault fault) {
  // Static storage keeps these 8192 bytes off the stack.
  static char report[8192];
  fields::BoundedText text{report, 0, sizeof report};
  // A singularity gives 6202 here and SING below; both choices must keep the same order of cases.
  const char* number = fault == MathFault::domain        ? "6201"
                       : fault == MathFault::singularity ? "6202"
                                                         : "6203";
  const char* word = fault == MathFault::domain        ? "DOMAIN"
                     : fault == MathFault::singularity ? "SING"
                                                       : "OVERFLOW";
  text.add("\nrun-time error M");
  text.add(number);
  text.add(": MATH\n- ");
  text.add(function);
  text.add(": ");
  text.add(word);
  text.add(" error\n");
  int used = append_traceback(report, text.used, sizeof report);
  // The report is the last thing the run does.
  (void)fields::write_all(2, report, static_cast<std::size_t>(used));
  run_exit(3);
}

}  // namespace dialogue

#include "dialogue/guarded_math.h"

#include "dialogue/run_frame.h"
#include "dialogue/traceback.h"
#include "fields/bytes.h"

namespace dialogue {

void report_math_error(const char* function, MathKind kind) {
  static char report[8192];
  fields::BoundedText text{report, 0, sizeof report};
  const char* number = kind == MathKind::domain        ? "6201"
                       : kind == MathKind::singularity ? "6202"
                                                       : "6203";
  const char* word = kind == MathKind::domain        ? "DOMAIN"
                     : kind == MathKind::singularity ? "SING"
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

namespace {

double guarded(const char* function, MathKind kind, double result) {
  if (kind != MathKind::none) report_math_error(function, kind);
  return result;
}

}  // namespace

double math_cos(double x) {
  double y = 0;
  MathKind kind = models::check_cos(x, &y);  // before y is read: argument order is unspecified
  return guarded("cos", kind, y);
}

double math_log10(double x) {
  double y = 0;
  MathKind kind = models::check_log10(x, &y);  // before y is read: argument order is unspecified
  return guarded("log10", kind, y);
}

double math_exp(double x) {
  double y = 0;
  MathKind kind = models::check_exp(x, &y);  // before y is read: argument order is unspecified
  return guarded("exp", kind, y);
}

}  // namespace dialogue

#include "dialogue/guarded_math.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "dialogue/run_frame.h"
#include "dialogue/traceback.h"

namespace dialogue {

void report_math_error(const char* function, MathKind kind) {
  static char report[8192];
  int used = 0;
  auto add = [&](const char* s) {
    std::size_t n = std::strlen(s);
    std::memcpy(report + used, s, n);
    used += static_cast<int>(n);
  };
  const char* number = kind == MathKind::domain        ? "6201"
                       : kind == MathKind::singularity ? "6202"
                                                       : "6203";
  const char* word = kind == MathKind::domain        ? "DOMAIN"
                     : kind == MathKind::singularity ? "SING"
                                                     : "OVERFLOW";
  add("\nrun-time error M");
  add(number);
  add(": MATH\n- ");
  add(function);
  add(": ");
  add(word);
  add(" error\n");
  used = append_traceback(report, used, sizeof report);
  for (int done = 0; done < used;) {
    ssize_t n = ::write(2, report + done, static_cast<std::size_t>(used - done));
    if (n < 0 && errno == EINTR) continue;  // the report is the last thing the run does
    if (n <= 0) break;
    done += static_cast<int>(n);
  }
  run_exit(3);
}

namespace {

double guarded(const char* function, MathKind kind, double result) {
  if (kind != MathKind::none) report_math_error(function, kind);
  return result;
}

}  // namespace

MathKind check_cos(double x, double* result) {
  if (!std::isfinite(x)) return MathKind::domain;
  *result = std::cos(x);
  return MathKind::none;
}

MathKind check_log10(double x, double* result) {
  if (std::isnan(x) || x < 0) return MathKind::domain;
  if (x == 0) return MathKind::singularity;
  *result = std::log10(x);
  return MathKind::none;
}

MathKind check_exp(double x, double* result) {
  if (std::isnan(x)) return MathKind::domain;
  double y = std::exp(x);
  if (std::isinf(y) && !std::isinf(x)) return MathKind::overflow;
  *result = y;
  return MathKind::none;
}

double math_cos(double x) {
  double y = 0;
  MathKind kind = check_cos(x, &y);  // before y is read: argument order is unspecified
  return guarded("cos", kind, y);
}

double math_log10(double x) {
  double y = 0;
  MathKind kind = check_log10(x, &y);  // before y is read: argument order is unspecified
  return guarded("log10", kind, y);
}

double math_exp(double x) {
  double y = 0;
  MathKind kind = check_exp(x, &y);  // before y is read: argument order is unspecified
  return guarded("exp", kind, y);
}

}  // namespace dialogue

/*
 * Checks the guarded cos, log10 and exp together with the report that ends a run on their errors.
 * Each math_ helper evaluates one function through a fresh guard, and end_of hands what the guard
 * recorded to end_on_math_error. In-range arguments come back as values; the others end the
 * process, so they run in death tests, where MathReport matches the child's standard error.
 */
#include "calculators/steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>

#include "models/directivity.h"

namespace calculators {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// cos, log10 and exp as a pass evaluates them, ended as a calculator ends a pass that stopped on
// a math error.
double end_of(models::Guard& guard, double y) {
  end_on_math_error({guard.function, guard.kind});
  return y;
}
double math_cos(double x) {
  models::Guard guard;
  // The guard goes by reference and guard.cos(x) finishes before the body of end_of starts, so the
  // recorded error is seen whichever argument is evaluated first. A guard passed by value could be
  // copied too early.
  return end_of(guard, guard.cos(x));
}
double math_log10(double x) {
  models::Guard guard;
  return end_of(guard, guard.log10(x));
}
double math_exp(double x) {
  models::Guard guard;
  return end_of(guard, guard.exp(x));
}

TEST(GuardedMath, InRangeArgumentsReturn) {
  EXPECT_EQ(math_log10(1000.0), 3.0);
  // An infinite result from an infinite argument counts as in range, not as an overflow.
  EXPECT_EQ(math_log10(inf), inf);
  // The true value, about 1e-434, is below the smallest double; underflow to zero is no error.
  EXPECT_EQ(math_exp(-1000.0), 0.0);
  EXPECT_EQ(math_exp(-inf), 0.0);
  EXPECT_EQ(math_cos(0.0), 1.0);
  EXPECT_LE(std::fabs(math_cos(1e30)), 1.0);
}

// Standard error of a math error report: a line end, the two text lines, the traceback header
// and at most 20 rows of the fixed layout.
class MathReport : public ::testing::MatcherInterface<const std::string&> {
 public:
  // For 6202, log10 and SING the text lines read "run-time error M6202: MATH" and "- log10: SING
  // error".
  MathReport(std::string number, std::string function, std::string word)
      : text_("\nrun-time error M" + number + ": MATH\n- " + function + ": " + word + " error\n") {}

  bool MatchAndExplain(const std::string& err,
                       ::testing::MatchResultListener* listener) const override {
    static const std::string header =
        "Image              PC        Routine            Line        Source             \n";
    // A shorter err compares unequal here, so the substr below starts within the string.
    if (err.compare(0, text_.size() + header.size(), text_ + header) != 0) {
      *listener << "which does not start with the report and the traceback header";
      return false;
    }
    // Columns of 17, 8, 17 and 10 characters, each followed by two blanks, put the source text at
    // offset 60.
    static const std::regex row(".{17}  [0-9A-F]{8}  .{17}  .{10}  .*");
    std::istringstream rows(err.substr(text_.size() + header.size()));
    int count = 0;
    // The line feed that ends the last row adds no empty row to the count.
    for (std::string line; std::getline(rows, line); ++count) {
      if (!std::regex_match(line, row)) {
        *listener << "whose traceback row \"" << line << "\" is out of layout";
        return false;
      }
    }
    if (count < 1 || count > 20) {
      *listener << "with " << count << " traceback rows";
      return false;
    }
    return true;
  }
  void DescribeTo(std::ostream* os) const override {
    *os << "is the math error report " << ::testing::PrintToString(text_) << " and a traceback";
  }

 private:
  std::string text_;
};

::testing::Matcher<const std::string&> math_report(const char* number, const char* function,
                                                   const char* word) {
  // The Matcher takes ownership of the new object.
  return ::testing::MakeMatcher(new MathReport(number, function, word));
}

TEST(GuardedMathDeathTest, Log10OfZeroIsASingularity) {
  // This style runs the test binary afresh for the child instead of continuing in a forked copy.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(math_log10(0.0), ::testing::ExitedWithCode(3), math_report("6202", "log10", "SING"));
  // Negative zero equals zero, so it is a singularity and not a domain error.
  EXPECT_EXIT(math_log10(-0.0), ::testing::ExitedWithCode(3), math_report("6202", "log10", "SING"));
}

TEST(GuardedMathDeathTest, DomainErrors) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(math_log10(-1.0), ::testing::ExitedWithCode(3),
              math_report("6201", "log10", "DOMAIN"));
  EXPECT_EXIT(math_log10(nan), ::testing::ExitedWithCode(3),
              math_report("6201", "log10", "DOMAIN"));
  EXPECT_EXIT(math_cos(inf), ::testing::ExitedWithCode(3), math_report("6201", "cos", "DOMAIN"));
  EXPECT_EXIT(math_cos(nan), ::testing::ExitedWithCode(3), math_report("6201", "cos", "DOMAIN"));
  EXPECT_EXIT(math_exp(nan), ::testing::ExitedWithCode(3), math_report("6201", "exp", "DOMAIN"));
}

TEST(GuardedMathDeathTest, ExpOverflow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // e^1000 is about 1e434, beyond the largest double, about 1.8e308.
  EXPECT_EXIT(math_exp(1000.0), ::testing::ExitedWithCode(3),
              math_report("6203", "exp", "OVERFLOW"));
}

}  // namespace
}  // namespace calculators

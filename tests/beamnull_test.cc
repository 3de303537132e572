// beamnull end to end: its dialogue bytes, its estimates and where its model ends the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "beamnull_console.h"
#include "failure_report.h"
#include "harness.h"
#include "input_kinds.h"

namespace e2e::beamnull {
namespace {

run_result run_with_answer_no(input_kind kind, const std::string& sets) {
  run_options options;
  options.stdin_kind = kind;
  options.input = "n\n" + sets;
  return run(program, options);
}

// Two input sets, byte for byte: every result is followed by an empty record, so consecutive
// prompts stand a blank line apart. These two anchor transcript(), which the tables rely on.
TEST(BeamnullDialogue, TwoInputSetsAtTheConsole) {
  run_result r = run_with_answer_no(input_kind::pty, "90 90 3\n60 60 10\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible("Widebeam w/ Dipole Null directivity from beamwidths\r"
                                    "\nGenerate output file? "
                                    "Enter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    "Pattern directivity:       5.80\r"
                                    "\n\r"
                                    "\nEnter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    "Pattern directivity:      15.34\r"
                                    "\n\r"
                                    "\nEnter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    "Stop - Program terminated.\r\n"));
  EXPECT_EQ(visible(r.out), visible(transcript(input_kind::pty, {"   5.80", "  15.34"})));
  EXPECT_EQ(visible(r.err), "");
}

TEST(BeamnullDialogue, TwoInputSetsRedirected) {
  run_result r = run_with_answer_no(input_kind::pipe, "90 90 3\n60 60 10\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible("Widebeam w/ Dipole Null directivity from beamwidths\r"
                                    "\nGenerate output file? "
                                    " Enter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    " Pattern directivity:       5.80\r"
                                    "\n\r"
                                    "\nEnter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    " Pattern directivity:      15.34\r"
                                    "\n\r"
                                    "\nEnter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    " Stop - Program terminated.\r\n"));
  EXPECT_EQ(visible(r.out), visible(transcript(input_kind::pipe, {"   5.80", "  15.34"})));
  EXPECT_EQ(visible(r.err), "");
}

struct value_case {
  const char* line;
  const char* field;  // the 7.2 field as written; nullptr: the run stops at once
};

const value_case value_cases[] = {
    {"90 90 3", "   5.80"},
    {"60 60 10", "  15.34"},
    {"180 90 3", "  10.83"},
    {"100 120 3", " -14.18"},
    {"120 120 3", "  -9.04"},
    // Only the magnitude of the level enters the model.
    {"90 90 -3", "   5.80"},
    {"-90 -90 3", "   5.80"},
    // Any zero ends the run before anything is written for that input.
    {"0 90 3", nullptr},
    {"90 0 3", nullptr},
    {"90 90 -0", nullptr},
};

class BeamnullValues : public ::testing::TestWithParam<input_kind> {};

TEST_P(BeamnullValues, EachInputSetAlone) {
  for (const value_case& c : value_cases) {
    SCOPED_TRACE(c.line);
    run_result r = run_with_answer_no(GetParam(), std::string(c.line) + "\n0 0 0\n");
    std::vector<std::string> results;
    if (c.field) results.push_back(c.field);
    EXPECT_EQ(status_text(r), "exit 0");
    EXPECT_EQ(visible(r.out), visible(transcript(GetParam(), results)));
    EXPECT_EQ(visible(r.err), "");
  }
}

// The values persist from set to set; one run through the table must give the same records.
TEST_P(BeamnullValues, AllWorkedValuesInOneRun) {
  std::string input;
  std::vector<std::string> results;
  for (const value_case& c : value_cases) {
    if (!c.field) continue;
    input += std::string(c.line) + "\n";
    results.push_back(c.field);
  }
  run_result r = run_with_answer_no(GetParam(), input + "0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(transcript(GetParam(), results)));
}

// The H-plane value 2 (N_H + 1), computed here from the H-plane fit alone.
std::string h_plane_only_field(float h_plane, float level) {
  const float pi = 3.1415927f;
  const float rad = static_cast<float>(static_cast<double>(pi) / 180.0);
  double a_h = static_cast<double>(h_plane) * rad;
  float n_h = static_cast<float>(-std::fabs(static_cast<double>(level)) /
                                 (20.0 * std::log10(std::cos(a_h / 4))));
  float d = static_cast<float>(2.0 * (static_cast<double>(n_h) + 1.0));
  float db = static_cast<float>(10.0 * std::log10(static_cast<double>(d)));
  char field[16];
  std::snprintf(field, sizeof field, "%7.2f", static_cast<double>(db));
  return field;
}

TEST_P(BeamnullValues, TinyEPlaneBeamwidthLeavesTheHPlaneValue) {
  const float rad = static_cast<float>(static_cast<double>(3.1415927f) / 180.0);
  const float e_plane = 1e-6f;
  // The premise: the quarter angle's cosine is exactly 1, so S_E is zero and N_E minus infinity.
  ASSERT_EQ(std::cos(static_cast<double>(e_plane) * rad / 4), 1.0);
  const std::string expected = h_plane_only_field(90.0f, 3.0f);
  ASSERT_EQ(expected, "  10.30");
  run_result r = run_with_answer_no(GetParam(), "1e-6 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(transcript(GetParam(), {expected})));
  EXPECT_EQ(visible(r.err), "");
}

INSTANTIATE_TEST_SUITE_P(, BeamnullValues, both_kinds, kind_test_name);

struct math_error_case {
  const char* line;
  const char* function;
  const char* kind;
  const char* number;
};

const math_error_case math_error_cases[] = {
    // The bracket of the directivity is negative: D < 0 at the dB conversion.
    {"105 120 3", "log10", "DOMAIN", "6201"},
    // The E-plane half angle past 90 degrees by any amount: its cosine is negative.
    {"180.001 90 3", "log10", "DOMAIN", "6201"},
    // The H-plane quarter angle past 90 degrees.
    {"90 400 3", "log10", "DOMAIN", "6201"},
    // This level makes the stored N_E exactly -1 (its double lies 8e-9 from -1, well inside the
    // single's rounding interval): 1/(N_E + 1) is infinite and D exactly zero.
    {"100 90 2.984164237976074", "log10", "SING", "6202"},
};

class BeamnullMathError : public ::testing::TestWithParam<input_kind> {};

// The math error ends the run before the result record of its set; earlier records stay.
TEST_P(BeamnullMathError, EndsBeforeTheResultRecord) {
  for (const math_error_case& c : math_error_cases) {
    SCOPED_TRACE(c.line);
    run_result r = run_with_answer_no(GetParam(), "90 90 3\n" + std::string(c.line) + "\n0 0 0\n");
    EXPECT_EQ(status_text(r), "exit 3");
    EXPECT_EQ(visible(r.out), visible(transcript(GetParam(), {"   5.80"}, ending::at_prompt)));
    EXPECT_TRUE(
        is_severe_report(r.err, {"", std::string("run-time error M") + c.number + ": MATH",
                                 std::string("- ") + c.function + ": " + c.kind + " error"}));
  }
}

INSTANTIATE_TEST_SUITE_P(, BeamnullMathError, both_kinds, kind_test_name);

}  // namespace
}  // namespace e2e::beamnull

// beamtrio end to end: the dialogue bytes, the estimates, and how input lines are taken.
#include <gtest/gtest.h>

#include <fstream>

#include "beamtrio_console.h"
#include "harness.h"
#include "input_kinds.h"

namespace e2e::beamtrio {
namespace {

// The whole dialogue of one input set, byte for byte, on the console and redirected. These two
// anchor transcript(), which the tables below rely on.
TEST(BeamtrioDialogue, OneInputSetAtTheConsole) {
  run_result r = run_with_answer_no(input_kind::pty, "90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible("Widebeam antenna directivity from beamwidths\r"
                                    "\nGenerate output file? "
                                    "Enter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    "Cardiod pattern directivity:       7.29\r"
                                    "\nGaussian beam directivity:         7.09\r"
                                    "\nCos**N pattern directivity:        7.77\r"
                                    "\nEnter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    "Stop - Program terminated.\r\n"));
  EXPECT_EQ(visible(r.err), "");
}

TEST(BeamtrioDialogue, OneInputSetRedirected) {
  run_result r = run_with_answer_no(input_kind::pipe, "90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible("Widebeam antenna directivity from beamwidths\r"
                                    "\nGenerate output file? "
                                    " Enter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    " Cardiod pattern directivity:       7.29\r"
                                    "\nGaussian beam directivity:         7.09\r"
                                    "\nCos**N pattern directivity:        7.77\r"
                                    "\nEnter E-, H-plane beamwidths, level (dB) (0 terminates) "
                                    " Stop - Program terminated.\r\n"));
  EXPECT_EQ(visible(r.err), "");
}

struct values_case {
  const char* name;
  const char* line;
  estimates expected;
};
void PrintTo(const values_case& c, std::ostream* os) {
  *os << c.name;
}

class BeamtrioValues : public ::testing::TestWithParam<std::tuple<values_case, input_kind>> {};

TEST_P(BeamtrioValues, EstimatesOfOneInputSet) {
  const auto& [c, kind] = GetParam();
  run_result r = run_with_answer_no(kind, std::string(c.line) + "\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(transcript(kind, {c.expected}, ending::stop)));
  EXPECT_EQ(visible(r.err), "");
}

const values_case values_cases[] = {
    {"worked_90_90_3", "90 90 3", e90_90_3},
    {"worked_60_60_10", "60 60 10", e60_60_10},
    {"worked_120_150_10", "120 150 10", e120_150_10},
    {"worked_180_180_10_no_cos_n", "180 180 10", e180_180_10},
    {"worked_200_90_3_no_cos_n", "200 90 3", e200_90_3},
    {"worked_360_360_3_no_cos_n", "360 360 3", e360_360_3},
    // Only the magnitude of the level enters the models.
    {"negative_level", "90 90 -3", e90_90_3},
    // Negative beamwidths: the models see their magnitude, the Cos**N test their sign.
    {"negative_beamwidths", "-90 -90 3", e90_90_3},
    {"minus_180_gets_cos_n", "-180 -180 10", {"   6.36", "   6.51", "   3.53"}},
    {"one_of_180_stops_cos_n", "-180 180 10", e180_180_10},
    // Narrow beam: exp(-2N) underflows to zero silently.
    {"narrow_beam", "1 1 3", {"  45.60", "  45.60", "  45.60"}},
    // Quarter angle past 270 degrees again: the cosines are positive once more.
    {"beamwidth_1081", "1081 90 3", {"   2.49", " -51.71", ""}},
};

INSTANTIATE_TEST_SUITE_P(, BeamtrioValues,
                         ::testing::Combine(::testing::ValuesIn(values_cases), both_kinds),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  kind_name(std::get<1>(info.param));
                         });

class BeamtrioRun : public ::testing::TestWithParam<input_kind> {};

// Values carry over between passes, and a pass without a Cos**N record is followed directly by
// the next prompt.
TEST_P(BeamtrioRun, EveryWorkedValueInOneRun) {
  run_result r = run_with_answer_no(
      GetParam(), "90 90 3\n180 180 10\n60 60 10\n200 90 3\n120 150 10\n360 360 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out),
            visible(transcript(
                GetParam(), {e90_90_3, e180_180_10, e60_60_10, e200_90_3, e120_150_10, e360_360_3},
                ending::stop)));
}

// Redirected input is read one byte at a time, so whatever follows the line that ends the run
// stays in the stream for the next reader.
TEST(BeamtrioInput, RestOfTheInputStaysForTheNextReader) {
  const std::string rest = "left for cat\n0 0 0\n";
  temp_dir dir;
  const std::string input = "n\n90 90 3\n0 0 0 tail of the last line\n" + rest;
  std::ofstream(dir.file("input.txt"), std::ios::binary) << input;
  const std::string expected = transcript(input_kind::pipe, {e90_90_3}, ending::stop) + rest;

  run_options from_file;
  from_file.args = {"-c", "(\"$0\"; cat) < input.txt", program};
  from_file.cwd = dir.path;
  run_result r = run("/bin/sh", from_file);
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(expected));

  run_options from_pipe;
  from_pipe.args = {"-c", "\"$0\"; cat", program};
  from_pipe.input = input;
  r = run("/bin/sh", from_pipe);
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(expected));
}

INSTANTIATE_TEST_SUITE_P(, BeamtrioRun, both_kinds,
                         [](const auto& info) { return kind_name(info.param); });

struct list_case {
  const char* name;
  const char* lines;  // the input sets, before the zero set that ends the run
  std::vector<estimates> expected;
};
void PrintTo(const list_case& c, std::ostream* os) {
  *os << c.name;
}

class BeamtrioNumberList : public ::testing::TestWithParam<std::tuple<list_case, input_kind>> {};

// Lines that continue a list are waited for without a new prompt, so the console shows
// exactly what one line with all three values shows.
TEST_P(BeamtrioNumberList, ValuesAsRead) {
  const auto& [c, kind] = GetParam();
  run_result r = run_with_answer_no(kind, std::string(c.lines) + "0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(transcript(kind, c.expected, ending::stop)));
  EXPECT_EQ(visible(r.err), "");
}

const list_case list_cases[] = {
    {"commas", "90,90,3\n", {e90_90_3}},
    {"blanks_around_commas", "90 , 90 , 3\n", {e90_90_3}},
    {"tabs", "90\t90\t3\n", {e90_90_3}},
    {"continuation_line", "90\n90 3\n", {e90_90_3}},
    {"empty_and_blank_lines_passed_over", "90\n\n \t \n90 3\n", {e90_90_3}},
    {"separator_comma_ends_a_line", "90,90,\n3\n", {e90_90_3}},
    {"rest_of_line_never_looked_at", "90 90 3 99 abc\n", {e90_90_3}},
    {"crlf_line_end", "90 90 3\r\n", {e90_90_3}},
    {"number_forms", "9e1 +90. .3d1\n", {e90_90_3}},
    {"pair_form", "(90,0.5) 90 3\n", {e90_90_3}},
    {"repeat_form", "2*60 10\n", {e60_60_10}},
    {"repeat_count_zero_counts_as_one", "0*60 60 10\n", {e60_60_10}},
    {"slash_keeps_the_level", "60 60 10\n120 150/\n", {e60_60_10, e120_150_10}},
    {"slash_after_a_blank", "60 60 10\n120 150 /\n", {e60_60_10, e120_150_10}},
    {"null_values_keep_the_beamwidths", "60 60 3\n,,10\n", {e60_60_3, e60_60_10}},
    {"repeated_null_values", "60 60 3\n2* 10\n", {e60_60_3, e60_60_10}},
    {"all_null", "60 60 10\n3*\n", {e60_60_10, e60_60_10}},
    // The comma is a null value for the level, and the 3 after it is never read.
    {"comma_starts_a_continuation_line", "60 60 10\n120 150\n,3\n", {e60_60_10, e120_150_10}},
};

INSTANTIATE_TEST_SUITE_P(, BeamtrioNumberList,
                         ::testing::Combine(::testing::ValuesIn(list_cases), both_kinds),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  kind_name(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace e2e::beamtrio

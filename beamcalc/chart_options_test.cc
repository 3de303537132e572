// The command line: defaults, both spellings of a value, and every kind of bad option.
#include "beamcalc/chart_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "fields/number_token.h"

namespace beamcalc {
namespace {

ChartParse parse(std::vector<std::string_view> args) {
  return parse_chart_options(args);
}

TEST(ParseChartOptions, DefaultsChart10DbFrom20To340By2AsSvgToStandardOutput) {
  ChartParse r = parse({});
  ASSERT_EQ(r.outcome, ChartOutcome::run);
  EXPECT_EQ(r.options.sweep.level, 10.0f);
  EXPECT_EQ(r.options.sweep.from, 20);
  EXPECT_EQ(r.options.sweep.to, 340);
  EXPECT_EQ(r.options.sweep.step, 2);
  EXPECT_EQ(r.options.sweep.ratio, 1);
  EXPECT_EQ(r.options.output, "");
  EXPECT_EQ(r.options.format, ChartFormat::svg);
}

TEST(ParseChartOptions, TakesValuesAfterABlankOrAnEqualsSign) {
  ChartParse r = parse({"--level", "3", "--from=10", "--to", "170.5", "--step=0.5", "--ratio",
                        "1.25", "--format=csv", "--output", "out.csv"});
  ASSERT_EQ(r.outcome, ChartOutcome::run) << r.fault.message;
  EXPECT_EQ(r.options.sweep.level, 3.0f);
  EXPECT_EQ(r.options.sweep.from, 10);
  EXPECT_EQ(r.options.sweep.to, 170.5);
  EXPECT_EQ(r.options.sweep.step, 0.5);
  EXPECT_EQ(r.options.sweep.ratio, 1.25);
  EXPECT_EQ(r.options.format, ChartFormat::csv);
  EXPECT_EQ(r.options.output, "out.csv");
}

// The chart's rows are the sets' rows: the level rounds from its text as a set line's does, by
// the calculators' own conversion.
TEST(ParseChartOptions, RoundsTheLevelFromItsTextAsTheCalculatorsStoreIt) {
  // Just below the midpoint of 0.1f and the float above it, where a straight rounding to single
  // and the calculators' conversion through a double part.
  const char* text = "0.10000000521540641784667968749";
  float stored = 0;
  ASSERT_EQ(fields::convert_number_token(text, &stored), fields::TokenStatus::ok);
  ChartParse r = parse({"--level", text});
  ASSERT_EQ(r.outcome, ChartOutcome::run) << r.fault.message;
  EXPECT_EQ(r.options.sweep.level, stored);
}

// A level as a set line takes it: its magnitude, above 0 and below 360 dB.
TEST(ParseChartOptions, TakesANegativeLevelAsItsMagnitude) {
  for (const char* text : {"-3", "3", "+3"}) {
    ChartParse r = parse({"--level", text});
    ASSERT_EQ(r.outcome, ChartOutcome::run) << text << ": " << r.fault.message;
    EXPECT_EQ(r.options.sweep.level, 3.0f) << text;
  }
  ChartParse r = parse({"--level=-359.9"});
  ASSERT_EQ(r.outcome, ChartOutcome::run) << r.fault.message;
  EXPECT_EQ(r.options.sweep.level, 359.9f);
}

TEST(ParseChartOptions, ALaterValueWinsAndADashIsStandardOutput) {
  ChartParse r = parse({"--output", "a.svg", "--output", "-", "--level", "3", "--level", "6"});
  ASSERT_EQ(r.outcome, ChartOutcome::run) << r.fault.message;
  EXPECT_EQ(r.options.output, "");
  EXPECT_EQ(r.options.sweep.level, 6.0f);
}

TEST(ParseChartOptions, HelpAndVersionEndTheParse) {
  EXPECT_EQ(parse({"--help"}).outcome, ChartOutcome::help);
  EXPECT_EQ(parse({"-h"}).outcome, ChartOutcome::help);
  EXPECT_EQ(parse({"--level", "3", "--version", "--bogus"}).outcome, ChartOutcome::version);
}

struct bad_case {
  std::vector<std::string_view> args;
  const char* error;
};

class ChartBadOptions : public ::testing::TestWithParam<bad_case> {};

TEST_P(ChartBadOptions, AreAUsageErrorNamingTheFault) {
  ChartParse r = parse(GetParam().args);
  EXPECT_EQ(r.outcome, ChartOutcome::usage_error);
  EXPECT_EQ(r.fault.message, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    , ChartBadOptions,
    ::testing::Values(
        bad_case{{"--step", "0"}, "--step: must be greater than 0"},
        bad_case{{"--step=-2"}, "--step: must be greater than 0"},
        bad_case{{"--from", "300", "--to", "200"}, "--from 300 is above --to 200"},
        bad_case{{"--to", "10"}, "--from 20 is above --to 10"},
        // Told as typed, not as the nearest float (20.000002).
        bad_case{{"--from", "20.000001", "--to", "20"}, "--from 20.000001 is above --to 20"},
        bad_case{{"--level", "abc"}, "--level: 'abc' is not a number"},
        bad_case{{"--level", "3dB"}, "--level: '3dB' is not a number"},
        bad_case{{"--level", ""}, "--level: '' is not a number"},
        bad_case{{"--level", "0"}, "--level: level must be above 0 and below 360 dB"},
        bad_case{{"--level", "-0"}, "--level: level must be above 0 and below 360 dB"},
        bad_case{{"--level", "360"}, "--level: level must be above 0 and below 360 dB"},
        bad_case{{"--level", "-360"}, "--level: level must be above 0 and below 360 dB"},
        bad_case{{"--level", "1e9"}, "--level: level must be above 0 and below 360 dB"},
        bad_case{{"--level", "nan"}, "--level: 'nan' is not a number"},
        bad_case{{"--level", "1e39"}, "--level: '1e39' is too large"},
        bad_case{{"--from", "0"}, "--from: must be greater than 0"},
        bad_case{{"--from", "1e-50"}, "--from: '1e-50' is out of range"},
        bad_case{{"--to", "inf"}, "--to: 'inf' is out of range"},
        bad_case{{"--to", "1e39"}, "--to: '1e39' is out of range"},
        bad_case{{"--ratio", "x"}, "--ratio: 'x' is not a number"},
        bad_case{{"--ratio", "1e30", "--from", "1e10", "--to", "1e10"},
                 "--ratio: the H-plane beamwidths it gives are out of range"},
        bad_case{{"--step", "1e-4"}, "--step: too fine, more than 100000 beamwidths"},
        bad_case{{"--format", "png"}, "--format: 'png' is neither svg nor csv"},
        bad_case{{"--output", ""}, "--output: needs a file name"},
        bad_case{{"--level"}, "--level: needs a value"},
        bad_case{{"--help=yes"}, "--help: takes no value"},
        bad_case{{"--bogus"}, "unknown option '--bogus'"},
        bad_case{{"--bogus=1"}, "unknown option '--bogus'"},
        bad_case{{"-x"}, "unknown option '-x'"},
        bad_case{{"chart.svg"}, "unexpected argument 'chart.svg'"},
        // The first fault is the one told.
        bad_case{{"--step", "0", "--level", "abc"}, "--step: must be greater than 0"}));

}  // namespace
}  // namespace beamcalc

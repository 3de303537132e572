// The sweep: the sets it visits and which of them get estimates.
#include "beamcalc/chart_sweep.h"

#include <gtest/gtest.h>

#include "beamcalc/set_rows.h"

namespace beamcalc {
namespace {

TEST(PointCount, CountsBothEndsAndStopsShortOfAStepThatDoesNotDivide) {
  EXPECT_EQ(point_count(20, 340, 2), 161u);
  EXPECT_EQ(point_count(20, 20, 2), 1u);
  EXPECT_EQ(point_count(20, 25, 2), 3u);  // 20, 22, 24
  // (340 - 20) / 0.1 comes out a hair off 3200 in double; the end must still be reached.
  EXPECT_EQ(point_count(20, 340, 0.1), 3201u);
  EXPECT_EQ(point_count(0.1, 0.7, 0.1), 7u);
}

TEST(PointCount, RefusesMoreThanTheCap) {
  EXPECT_EQ(point_count(1, 1 + max_points - 1, 1), max_points);
  EXPECT_EQ(point_count(1, 1 + max_points, 1), 0u);
  EXPECT_EQ(point_count(1, 360, 1e-300), 0u);
}

TEST(SweepPoints, StepFromTheStartEachTimeAndRoundLikeAnInput) {
  Sweep s;
  s.from = 20;
  s.to = 340;
  s.step = 0.1;
  s.ratio = 1.3;
  std::vector<SweepPoint> points = sweep_points(s);
  ASSERT_EQ(points.size(), 3201u);
  EXPECT_EQ(points[1234].set.e_plane, static_cast<float>(20 + 1234 * 0.1));
  EXPECT_EQ(points.back().set.e_plane, 340.0f);
  EXPECT_EQ(points[1234].set.h_plane,
            static_cast<float>(1.3 * static_cast<double>(static_cast<float>(20 + 1234 * 0.1))));
  EXPECT_EQ(points[7].set.level, 10.0f);
}

// The figures of a point in the CSV cells of beamcalc --format csv, so that a failure shows
// which figure and why.
std::string cells(const SweepPoint& point) {
  if (!point.estimates) return "out of range";
  Output csv{Format::csv, 2, {}};
  std::string row = set_row_text(csv, point.set, *point.estimates);
  return row.substr(0, row.size() - 1);
}

struct points_case {
  Sweep sweep;
  std::vector<std::string> rows;
};

class SweepPointsOf : public ::testing::TestWithParam<points_case> {};

// Each set gets the estimates beamcalc gives it; a set that beamcalc would refuse gets none.
TEST_P(SweepPointsOf, AreTheEstimatesOfEachSet) {
  const points_case& c = GetParam();
  std::vector<SweepPoint> points = sweep_points(c.sweep);
  ASSERT_EQ(points.size(), c.rows.size());
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(cells(points[i]), c.rows[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    , SweepPointsOf,
    ::testing::Values(
        // Cos**N ends at 180 degrees, and so does the dipole null at 10 dB, where beamnull
        // still prints a figure.
        points_case{{10, 176, 180, 2, 1},
                    {"176,176,10,6.53,6.69,5.28,,,,"
                     "dipole_null: E-plane exponent negative; kraus: holds only at 3 dB; "
                     "tai_pereira: holds only at 3 dB",
                     "178,178,10,6.44,6.60,4.97,,,,"
                     "dipole_null: E-plane exponent negative; kraus: holds only at 3 dB; "
                     "tai_pereira: holds only at 3 dB",
                     "180,180,10,6.36,6.51,,,,,"
                     "cos_n: beamwidth 180 degrees or more; dipole_null: E-plane exponent "
                     "negative; kraus: holds only at 3 dB; tai_pereira: holds only at 3 dB"}},
        // At 3 dB the closed forms have figures; H-plane beamwidths past 360 degrees none.
        points_case{{3, 30, 270, 120, 1.5},
                    {"30,45,3,14.12,14.01,14.24,14.12,14.85,13.96,",
                     "150,225,3,2.88,,,,0.87,,gaussian: peak off the axis (N < -1); cos_n: "
                     "beamwidth 180 degrees or more; dipole_null: E-plane exponent negative; "
                     "tai_pereira: below 0 dBi (no directivity)",
                     "out of range"}},
        // E-plane beamwidths past 360 degrees.
        points_case{{20, 350, 370, 10, 0.5},
                    {"350,175,20,4.56,,,,,,gaussian: peak off the axis (N < -1); cos_n: beamwidth "
                     "180 degrees or more; dipole_null: math error (log10 DOMAIN); kraus: holds "
                     "only at 3 dB; tai_pereira: holds only at 3 dB",
                     "360,180,20,2.93,,,,,,gaussian: peak off the axis (N < -1); cos_n: beamwidth "
                     "180 degrees or more; dipole_null: math error (log10 DOMAIN); kraus: holds "
                     "only at 3 dB; tai_pereira: holds only at 3 dB",
                     "out of range"}}));

}  // namespace
}  // namespace beamcalc

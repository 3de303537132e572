/*
 * Checks that a zero of either sign in any position ends the run, while negative or tiny nonzero
 * values do not.
 */
#include "dialogue/input_set.h"

#include <gtest/gtest.h>

#include <limits>

namespace dialogue {
namespace {

TEST(EndsRun, ZeroProduct) {
  EXPECT_TRUE(ends_run({0, 90, 3}));
  EXPECT_TRUE(ends_run({90, 0, 3}));
  EXPECT_TRUE(ends_run({90, 90, 0}));
  EXPECT_TRUE(ends_run({90, 90, -0.0f}));
  EXPECT_TRUE(ends_run({-0.0f, -0.0f, -0.0f}));
  EXPECT_FALSE(ends_run({90, 90, 3}));
  EXPECT_FALSE(ends_run({-90, 90, -3}));
  EXPECT_FALSE(ends_run({1e-30f, 1e-30f, 1e-30f}));
  const float tiny = std::numeric_limits<float>::denorm_min();
  // The product is 2^-447, still well above the smallest double, 2^-1074.
  EXPECT_FALSE(ends_run({tiny, tiny, tiny}));
}

}  // namespace
}  // namespace dialogue

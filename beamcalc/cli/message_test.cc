#include "beamcalc/cli/message.h"

#include <gtest/gtest.h>

#include <string>

namespace beamcalc::cli {
namespace {

using namespace std::literals;

TEST(message_text, escapes_the_parts_but_not_its_own_frame) {
  EXPECT_EQ(message_text({"a\tb.msi", ":", "3", ": ", "x\0\n"sv}),
            "beamcalc: a\\tb.msi:3: x\\x00\\x0a\n");
}

}  // namespace
}  // namespace beamcalc::cli

#include "beamcalc/cli/message.h"

#include <gtest/gtest.h>

#include <string>

namespace beamcalc::cli {
namespace {

using namespace std::literals;

TEST(MessageText, EscapesThePartsButNotItsOwnFrame) {
  EXPECT_EQ(message_text({"a\tb.msi", ":", "3", ": ", "x\0\n"sv}),
            "beamcalc: a\\tb.msi:3: x\\x00\\x0a\n");
}

}  // namespace
}  // namespace beamcalc::cli

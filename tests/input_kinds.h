// The two input kinds every dialogue test runs under, and their names in test names.
#pragma once

#include <gtest/gtest.h>

#include "harness.h"

namespace e2e {

inline const auto both_kinds = ::testing::Values(input_kind::pipe, input_kind::pty);

inline const char* kind_name(input_kind kind) {
  return kind == input_kind::pty ? "console" : "redirected";
}

inline std::string kind_test_name(const ::testing::TestParamInfo<input_kind>& info) {
  return kind_name(info.param);
}

}  // namespace e2e

#include "beamcalc/cli/input_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace beamcalc::cli {
namespace {

constexpr std::size_t mib = std::size_t{1} << 20;
constexpr InputLimit three_mib{3 * mib, "a test file"};

// A file of n bytes that differ from block to block, so that a block read twice or skipped shows.
struct sized_file {
  std::string path;
  std::string text;
  explicit sized_file(std::size_t n) {
    char name[] = "/tmp/input_file_test-XXXXXX";
    int fd = ::mkstemp(name);
    path = name;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + (i * 7 + i / 4093) % 26);
    EXPECT_EQ(::write(fd, text.data(), n), static_cast<ssize_t>(n));
    ::close(fd);
  }
  ~sized_file() { ::unlink(path.c_str()); }
};

// Up to the limit every byte is read, in order, across the read blocks; one byte more is
// refused and nothing is kept.
TEST(ReadInput, ReadsUpToTheLimitAndRefusesOneByteMore) {
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, mib - 1, mib, mib + 1, 3 * mib}) {
    sized_file f(n);
    std::string text = "left over";
    EXPECT_EQ(read_input(f.path, three_mib, &text), "") << n;
    EXPECT_TRUE(text == f.text) << n << " bytes read as " << text.size();
  }
  sized_file over(3 * mib + 1);
  std::string text;
  EXPECT_EQ(read_input(over.path, three_mib, &text),
            "larger than 3 MiB, the limit for a test file");
  EXPECT_EQ(text, "");
}

TEST(ReadInput, GivesTheSystemTextForAFailedOpenOrRead) {
  std::string text;
  EXPECT_EQ(read_input("/nonexistent/x.msi", three_mib, &text), "No such file or directory");
  EXPECT_EQ(read_input("/", three_mib, &text), "Is a directory");
}

TEST(InputName, IsStandardInputForADash) {
  EXPECT_EQ(input_name("-"), "(standard input)");
  EXPECT_EQ(input_name("./-"), "./-");
}

}  // namespace
}  // namespace beamcalc::cli

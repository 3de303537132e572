// Set lines over arbitrary bytes, split into lines as the reader splits an input: each line is
// exactly one of a set in range, a skipped line or one short error; a set read back from its
// values as number_text prints them is the same set; a header only turns an error into a skipped
// line; one CR at the end of a line changes nothing. The split itself gives the same lines
// however the input is cut into reads, none holds a CR or an LF, and none is longer than the
// limit.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "beamcalc/set_line.h"
#include "fuzz/fuzz_support.h"

namespace {

using beamcalc::LineKind;
using beamcalc::LineResult;
using models::Set;

// Compared by their bits, so that a sign or a NaN is not lost in a comparison.
bool same_set(const models::Set& a, const models::Set& b) {
  return std::bit_cast<std::uint32_t>(a.e_plane) == std::bit_cast<std::uint32_t>(b.e_plane) &&
         std::bit_cast<std::uint32_t>(a.h_plane) == std::bit_cast<std::uint32_t>(b.h_plane) &&
         std::bit_cast<std::uint32_t>(a.level) == std::bit_cast<std::uint32_t>(b.level);
}

bool same_result(const LineResult& a, const LineResult& b) {
  if (a.kind != b.kind || a.error != b.error) return false;
  return a.kind != LineKind::set || same_set(a.set, b.set);
}

std::string set_text(const models::Set& set) {
  return beamcalc::number_text(set.e_plane) + " " + beamcalc::number_text(set.h_plane) + " " +
         beamcalc::number_text(set.level);
}

bool in_range(const models::Set& s) {
  auto beamwidth = [](float x) { return std::isfinite(x) && x > 0 && x <= 360; };
  float level = std::fabs(s.level);
  return beamwidth(s.e_plane) && beamwidth(s.h_plane) && level > 0 && level < 360;
}

// A message quotes at most 40 bytes of a field, so that a long line makes no long report.
constexpr std::size_t longest_error = 100;

void check_one_kind(const LineResult& r, std::string_view line) {
  std::string detail = fuzz::quoted(line) + " -> " + fuzz::quoted(r.error);
  switch (r.kind) {
    case LineKind::set:
      fuzz::check(r.error.empty(), "a set has no error", detail);
      fuzz::check(in_range(r.set), "a set lies in range", detail + " " + set_text(r.set));
      break;
    case LineKind::skipped:
      fuzz::check(r.error.empty(), "a skipped line has no error", detail);
      break;
    case LineKind::error:
      fuzz::check(!r.error.empty(), "an error says what is wrong", detail);
      fuzz::check(r.error.size() <= longest_error, "an error is short", detail);
      break;
    default:
      fuzz::fail("a line is a set, skipped or an error", detail);
  }
}

void check_line(std::string_view line) {
  LineResult plain = beamcalc::parse_set_line(line, false);
  LineResult header = beamcalc::parse_set_line(line, true);
  check_one_kind(plain, line);
  check_one_kind(header, line);

  bool header_skips_error = plain.kind == LineKind::error && header.kind == LineKind::skipped;
  fuzz::check(same_result(plain, header) || header_skips_error,
              "a possible header only turns an error into a skipped line", fuzz::quoted(line));

  if (!line.ends_with('\r'))
    fuzz::check(same_result(plain, beamcalc::parse_set_line(std::string(line) + "\r", false)),
                "a CR at the end changes nothing", fuzz::quoted(line));

  if (plain.kind != LineKind::set) return;
  std::string again = set_text(plain.set);
  LineResult reread = beamcalc::parse_set_line(again, false);
  fuzz::check(reread.kind == LineKind::set && same_set(reread.set, plain.set),
              "a set reads back from its printed values",
              fuzz::quoted(line) + " printed as " + fuzz::quoted(again) + " -> " +
                  fuzz::quoted(reread.error) + " " +
                  (reread.kind == LineKind::set ? set_text(reread.set) : ""));
}

// A line over the limit, which no kept line can be.
const std::string too_long = "\n";

// The lines of input read in two parts, cut at `at`.
std::vector<std::string> split_lines(std::string_view input, std::size_t at) {
  beamcalc::LineSplit split;
  std::vector<std::string> lines;
  auto take = [&] {
    lines.push_back(split.too_long ? too_long : split.line);
    beamcalc::next_line(split);
  };
  for (std::string_view part : {input.substr(0, at), input.substr(at)}) {
    while (!part.empty()) {
      bool ended = false;
      std::size_t taken = beamcalc::split_line(split, part, &ended);
      if (taken == 0 && !ended)
        fuzz::fail("a split takes bytes or ends a line", fuzz::quoted(part));
      part.remove_prefix(taken);
      if (ended) take();
    }
  }
  if (beamcalc::split_end(split)) take();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = split_lines(input, input.size());
  // A cut that the first byte chooses, so that the fuzzer reaches every place of it.
  std::size_t at = size ? data[0] % (size + 1) : 0;
  fuzz::check(split_lines(input, at) == lines, "a cut between reads changes no line",
              fuzz::quoted(input) + " cut at " + std::to_string(at));
  for (const std::string& line : lines) {
    if (line == too_long) continue;
    fuzz::check(line.find_first_of("\r\n") == std::string::npos, "a line holds no line end",
                fuzz::quoted(line));
    fuzz::check(line.size() <= beamcalc::max_set_line, "a line is within the limit");
    check_line(line);
  }
  return 0;
}

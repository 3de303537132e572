// Set lines over arbitrary bytes, one line per LF: each is exactly one of a set in range, a
// skipped line or one short error; a set read back from its values as number_text prints them is
// the same set; a header only turns an error into a skipped line; one CR before the LF changes
// nothing.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "beamcalc/set_line.h"
#include "fuzz/fuzz_support.h"

namespace {

using beamcalc::LineKind;
using beamcalc::LineResult;
using beamcalc::Set;

// Compared by their bits, so that a sign or a NaN is not lost in a comparison.
bool same_set(const Set& a, const Set& b) {
  return std::bit_cast<std::uint32_t>(a.e_plane) == std::bit_cast<std::uint32_t>(b.e_plane) &&
         std::bit_cast<std::uint32_t>(a.h_plane) == std::bit_cast<std::uint32_t>(b.h_plane) &&
         std::bit_cast<std::uint32_t>(a.level) == std::bit_cast<std::uint32_t>(b.level);
}

bool same_result(const LineResult& a, const LineResult& b) {
  if (a.kind != b.kind || a.error != b.error) return false;
  return a.kind != LineKind::set || same_set(a.set, b.set);
}

std::string set_text(const Set& set) {
  return beamcalc::number_text(set.e_plane) + " " + beamcalc::number_text(set.h_plane) + " " +
         beamcalc::number_text(set.level);
}

bool in_range(const Set& s) {
  auto beamwidth = [](float x) { return std::isfinite(x) && x > 0 && x <= 360; };
  return beamwidth(s.e_plane) && beamwidth(s.h_plane) && std::isfinite(s.level) && s.level != 0;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at <= input.size();) {
    std::size_t lf = input.find('\n', at);
    if (lf == std::string_view::npos) lf = input.size();
    check_line(input.substr(at, lf - at));
    at = lf + 1;
  }
  return 0;
}

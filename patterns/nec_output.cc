#include "patterns/nec_output.h"

#include <cmath>
#include <limits>
#include <string>

#include "patterns/read_text.h"
#include "patterns/sphere_points.h"

namespace patterns {
namespace {

using text::Lines;
using text::Number;

constexpr std::string_view heading = "RADIATION PATTERNS";

// NEC prints every total below its floor as the floor itself.
constexpr float no_field_db = -999.99f;

// Splits line at blanks into at most n words; gives how many it found.
std::size_t words(std::string_view line, std::string_view* out, std::size_t n) {
  std::size_t count = 0;
  std::string_view rest = text::trim(line);
  while (!rest.empty() && count < n) {
    out[count++] = text::first_word(rest, &rest);
  }
  return count;
}

// The first number in s after the first of marks found in it.
std::optional<double> number_after(std::string_view s, std::string_view marks) {
  std::size_t at = s.find_first_of(marks);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = text::trim(s.substr(at + 1));
  std::string_view word = text::first_word(rest, &rest);
  double v = 0;
  if (text::read_number(word, &v) != Number::ok) return std::nullopt;
  return v;
}

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// What the lines between the patterns tell, as far as the next pattern needs it.
struct Context {
  std::optional<double> frequency_mhz;
  std::optional<double> efficiency_percent;
};

void read_context_line(std::string_view line, Context& c) {
  if (starts_with(line, "FREQUENCY :") || starts_with(line, "FREQUENCY=") ||
      starts_with(line, "FREQUENCY ="))
    if (auto f = number_after(line, ":=")) c.frequency_mhz = *f;
  if (starts_with(line, "EFFICIENCY"))
    if (auto e = number_after(line, "=")) c.efficiency_percent = *e;
}

// NEC's average gain line: "AVERAGE POWER GAIN: g - SOLID ANGLE USED IN AVERAGING: (s)*PI ...".
void read_average_line(std::string_view line, NecFigures& f) {
  if (!starts_with(line, "AVERAGE POWER GAIN")) return;
  f.average_power_gain = number_after(line, ":");
  std::size_t open = line.find('('), close = line.find(')');
  double s = 0;
  if (open != std::string_view::npos && close != std::string_view::npos && close > open &&
      text::read_number(line.substr(open + 1, close - open - 1), &s) == Number::ok)
    f.averaging_solid_angle_sr = s * 3.14159265358979323846;
}

// The block's levels from its column heading, the lines after the heading up to the first row.
bool read_gain_kind(std::string_view line, SphereLevels* levels) {
  if (line.find("POWER GAINS") != std::string_view::npos) {
    *levels = SphereLevels::power_gain;
    return true;
  }
  if (line.find("DIRECTIVE GAINS") != std::string_view::npos) {
    *levels = SphereLevels::directive_gain;
    return true;
  }
  return false;
}

bool is_row(std::string_view line) {
  std::string_view rest;
  std::string_view first = text::first_word(line, &rest);
  return text::is_number(first);
}

// Reads a row's direction and total into *point, or gives what is wrong.
std::string read_row(std::string_view line, std::size_t number, SpherePoint* point) {
  std::string_view w[5];
  if (words(line, w, 5) < 5) return "a pattern row has fewer than five numbers";
  float total = 0;
  Number r = text::read_number(w[0], &point->theta_deg);
  if (r != Number::ok) return text::number_message(r, "theta");
  r = text::read_number(w[1], &point->phi_deg);
  if (r != Number::ok) return text::number_message(r, "phi");
  r = text::read_number(w[4], &total);
  if (r != Number::ok) return text::number_message(r, "the total gain");
  point->level_db = total <= no_field_db ? -std::numeric_limits<float>::infinity() : total;
  point->line = number;
  return {};
}

// Reads the block after a heading at lines.number; leaves lines at the block's last row.
bool read_block(Lines& lines, const Context& c, SpherePattern* sphere, ReadError* error) {
  std::size_t heading_line = lines.number;
  bool kind = false;
  std::vector<SpherePoint> points;
  Lines before = lines;
  std::string_view line;
  while (text::next_line(lines, &line)) {
    if (points.empty() && !is_row(line)) {
      if (!kind) kind = read_gain_kind(line, &sphere->levels);
      before = lines;
      continue;
    }
    if (!is_row(line)) break;
    if (!kind)
      return text::fail(error, lines.number,
                        "the pattern's columns are neither POWER GAINS nor DIRECTIVE GAINS");
    SpherePoint p;
    std::string wrong = read_row(line, lines.number, &p);
    if (!wrong.empty()) return text::fail(error, lines.number, wrong);
    points.push_back(p);
    before = lines;
  }
  lines = before;
  if (points.empty()) return text::fail(error, heading_line, "the radiation pattern has no rows");
  sphere->frequency_mhz = c.frequency_mhz;
  if (!c.frequency_mhz)
    sphere->notes.push_back("frequency: the output states none before the pattern");
  return sphere_of_points(std::move(points), sphere, error);
}

}  // namespace

bool is_nec_output(std::string_view text) {
  return text.find(heading) != std::string_view::npos;
}

bool read_nec_output(std::string_view input, NecOutput* output, ReadError* error) {
  Lines lines{input};
  Context c;
  std::string_view line;
  *output = {};
  while (text::next_line(lines, &line)) {
    if (line.find(heading) == std::string_view::npos) {
      read_context_line(line, c);
      if (!output->figures.empty()) read_average_line(line, output->figures.back());
      continue;
    }
    SpherePattern sphere;
    if (!read_block(lines, c, &sphere, error)) return false;
    output->patterns.push_back(std::move(sphere));
    output->figures.push_back({c.efficiency_percent, std::nullopt, std::nullopt});
  }
  if (output->patterns.empty())
    return text::fail(error, lines.number, "the output holds no RADIATION PATTERNS");
  return true;
}

}  // namespace patterns

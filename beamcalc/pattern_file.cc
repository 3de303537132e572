#include "beamcalc/pattern_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <system_error>
#include <utility>

namespace beamcalc {
namespace {

// The input's lines, numbered from 1.
struct Lines {
  std::string_view text;
  std::size_t at = 0;      // where the next line begins
  std::size_t number = 0;  // the line last taken
};

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Takes the next line without its LF or CR LF, blanks at either end cut off.
bool next_line(Lines& lines, std::string_view* line) {
  if (lines.at >= lines.text.size()) return false;
  std::size_t end = std::min(lines.text.find('\n', lines.at), lines.text.size());
  std::string_view s = lines.text.substr(lines.at, end - lines.at);
  lines.at = end + 1;
  ++lines.number;
  if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
  *line = trim(s);
  return true;
}

// The first word of a line, and in *rest what follows it, leading blanks cut.
std::string_view first_word(std::string_view line, std::string_view* rest) {
  std::size_t end = 0;
  while (end < line.size() && !is_blank(line[end])) ++end;
  *rest = trim(line.substr(end));
  return line.substr(0, end);
}

// Whether word is key (given in capitals) in any case.
bool is_key(std::string_view word, std::string_view key) {
  return word.size() == key.size() &&
         std::equal(word.begin(), word.end(), key.begin(), [](char w, char k) {
           return (w >= 'a' && w <= 'z' ? static_cast<char>(w - 'a' + 'A') : w) == k;
         });
}

enum class Number { ok, not_a_number, out_of_range };

Number read_number(std::string_view token, float* value) {
  std::string_view body = token;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  // from_chars on its own would also take "inf", "nan" and a sign after a '+'.
  if (body.empty() || !(is_digit(body[0]) || body[0] == '.')) return Number::not_a_number;
  const char* begin = token[0] == '+' ? body.data() : token.data();
  const char* end = token.data() + token.size();
  float v = 0;
  auto [stop, ec] = std::from_chars(begin, end, v);
  if (stop != end) return Number::not_a_number;
  if (ec == std::errc()) {
    *value = v;
    return Number::ok;
  }
  if (ec != std::errc::result_out_of_range) return Number::not_a_number;
  // A magnitude too small for a nonzero single is read as the zero it rounds to.
  double d = 0;
  auto [stop_d, ec_d] = std::from_chars(begin, end, d);
  if (stop_d != end || ec_d != std::errc() || !(std::fabs(d) < 1)) return Number::out_of_range;
  *value = static_cast<float>(d);
  return Number::ok;
}

// The message for a number that did not read, naming what it should have been.
std::string number_message(Number result, const char* what) {
  return std::string(what) +
         (result == Number::out_of_range ? " is out of range" : " is not a number");
}

bool fail(ReadError* error, std::size_t line, std::string message) {
  error->line = std::max<std::size_t>(line, 1);
  error->message = std::move(message);
  return false;
}

// Appends a sample after the checks on angles that every cut passes: nullptr, or what is wrong.
const char* add_sample(Cut& cut, float angle, float level) {
  if (!cut.angle_deg.empty()) {
    float before = cut.angle_deg.back();
    if (angle == before) return "angle repeats the one before";
    if (angle < before) return "angle is below the one before";
    if (static_cast<double>(angle) - cut.angle_deg.front() > 360)
      return "angles span more than the full circle";
  }
  cut.angle_deg.push_back(angle);
  cut.level_db.push_back(level);
  return nullptr;
}

// Drops a last sample 360 degrees from the first, which repeats its direction; whether there was
// one. The first sample's level stands.
bool drop_closing_sample(Cut& cut) {
  if (cut.angle_deg.size() < 2) return false;
  if (static_cast<double>(cut.angle_deg.back()) - cut.angle_deg.front() != 360) return false;
  cut.angle_deg.pop_back();
  cut.level_db.pop_back();
  return true;
}

// ---- MSI ----

constexpr std::string_view msi_keys[] = {"NAME",         "MAKE",          "FREQUENCY",  "H_WIDTH",
                                         "V_WIDTH",      "FRONT_TO_BACK", "GAIN",       "TILT",
                                         "POLARIZATION", "COMMENT",       "HORIZONTAL", "VERTICAL"};

bool is_msi_key(std::string_view word) {
  return std::any_of(std::begin(msi_keys), std::end(msi_keys),
                     [word](std::string_view key) { return is_key(word, key); });
}

// The header keys kept as text, and where.
struct TextKey {
  std::string_view key;
  std::string PatternFile::*field;
};
constexpr TextKey text_keys[] = {
    {"NAME", &PatternFile::name},           {"MAKE", &PatternFile::make},
    {"FREQUENCY", &PatternFile::frequency}, {"H_WIDTH", &PatternFile::h_width},
    {"V_WIDTH", &PatternFile::v_width},     {"FRONT_TO_BACK", &PatternFile::front_to_back},
    {"TILT", &PatternFile::tilt},           {"POLARIZATION", &PatternFile::polarization},
};

// A unit written straight after the number ("17dBi") is split off it.
std::string_view split_glued_unit(std::string_view* number) {
  if (number->size() <= 3) return {};
  std::string_view tail = number->substr(number->size() - 3);
  if (!is_key(tail, "DBI") && !is_key(tail, "DBD")) return {};
  number->remove_suffix(3);
  return tail;
}

// "GAIN value unit" with the unit dBd or dBi in any case; without a unit the format's dBd.
// nullptr, or what is wrong.
const char* read_gain(std::string_view value, PatternFile& file) {
  std::string_view unit;
  std::string_view number = first_word(value, &unit);
  if (number.empty()) return "GAIN has no value";
  if (unit.empty()) unit = split_glued_unit(&number);
  float gain = 0;
  Number result = read_number(number, &gain);
  if (result == Number::not_a_number) return "gain is not a number";
  if (result == Number::out_of_range) return "gain is out of range";
  double dbi = gain;
  if (unit.empty()) {
    file.gain_note = "gain without a unit, taken as dBd";
    dbi += dbd_to_dbi;
  } else if (is_key(unit, "DBD")) {
    dbi += dbd_to_dbi;
  } else if (!is_key(unit, "DBI")) {
    return "gain unit is neither dBd nor dBi";
  }
  file.gain_dbi = static_cast<float>(dbi);
  return nullptr;
}

// Stores a header line other than a cut's: nullptr, or what is wrong.
const char* store_header(PatternFile& file, std::string_view key, std::string_view value) {
  if (is_key(key, "GAIN")) return read_gain(value, file);
  if (is_key(key, "COMMENT")) {
    if (!file.comment.empty()) file.comment += '\n';
    file.comment += value;
    return nullptr;
  }
  for (const TextKey& k : text_keys) {
    if (is_key(key, k.key)) {
      file.*k.field = std::string(value);
      return nullptr;
    }
  }
  file.other.push_back({std::string(key), std::string(value)});
  return nullptr;
}

// The cut block being read.
struct MsiBlock {
  Cut* cut = nullptr;  // nullptr outside a block
  std::string name;    // HORIZONTAL or VERTICAL, as the messages spell it
  std::size_t line = 0;
  std::size_t count = 0;
};

// Within a block, a line that begins with a letter ends it (it is the next key), unless its
// first word is a spelling of infinity or NaN, which is a sample that is not a number.
bool ends_block(std::string_view line) {
  if (!is_letter(line[0])) return false;
  std::string_view rest;
  std::string_view word = first_word(line, &rest);
  return !is_key(word, "INF") && !is_key(word, "INFINITY") && !is_key(word, "NAN");
}

// Reads "angle attenuation" into the block's cut: empty, or what is wrong.
std::string read_msi_sample(std::string_view line, Cut& cut) {
  std::string_view rest, tail;
  std::string_view angle_text = first_word(line, &rest);
  std::string_view attenuation_text = first_word(rest, &tail);
  if (attenuation_text.empty() || !tail.empty())
    return "a sample line holds an angle and an attenuation";
  float angle = 0, attenuation = 0;
  Number result = read_number(angle_text, &angle);
  if (result != Number::ok) return number_message(result, "angle");
  if (!(angle >= 0 && angle <= 360)) return "angle outside 0 to 360 degrees";
  // 360 is 0 again: it may only close a cut that began there, and is dropped then.
  if (angle == 360 && (cut.angle_deg.empty() || cut.angle_deg.front() != 0))
    return "angle 360 closes only a cut that begins at 0";
  result = read_number(attenuation_text, &attenuation);
  if (result != Number::ok) return number_message(result, "attenuation");
  const char* wrong = add_sample(cut, angle, 0.0f - attenuation);  // no -0 for 0
  return wrong ? wrong : "";
}

// From the file's vertical angles (0 the horizon ahead, 90 straight down, 180 the horizon behind)
// to elevations in (-180, 180], positive upwards. Both branches are exact in single precision
// (the second by Sterbenz's lemma), so the angles stay strictly increasing.
void msi_vertical_to_elevation(Cut& cut) {
  const std::vector<float>& a = cut.angle_deg;
  Cut out;
  out.full_circle = true;
  // The elevation falls as the file's angle rises, both below 180 and from 180 on.
  std::size_t split =
      static_cast<std::size_t>(std::lower_bound(a.begin(), a.end(), 180.0f) - a.begin());
  for (std::size_t i = split; i-- > 0;) {
    out.angle_deg.push_back(0.0f - a[i]);
    out.level_db.push_back(cut.level_db[i]);
  }
  for (std::size_t i = a.size(); i-- > split;) {
    out.angle_deg.push_back(360.0f - a[i]);
    out.level_db.push_back(cut.level_db[i]);
  }
  cut = std::move(out);
}

bool finish_msi_cut(const MsiBlock& block, PatternFile& file, ReadError* error) {
  Cut& cut = *block.cut;
  drop_closing_sample(cut);
  if (cut.angle_deg.size() < min_samples)
    return fail(error, block.line,
                block.name + " cut has " + std::to_string(cut.angle_deg.size()) +
                    " samples, fewer than " + std::to_string(min_samples));
  cut.full_circle = true;
  if (block.cut == &file.vertical) msi_vertical_to_elevation(cut);
  return true;
}

// Opens the block that "HORIZONTAL n" or "VERTICAL n" begins.
bool open_msi_block(std::string_view count, Cut& cut, MsiBlock& block, ReadError* error) {
  if (!cut.angle_deg.empty() || cut.full_circle)
    return fail(error, block.line, "second " + block.name + " cut");
  const char* end = count.data() + count.size();
  auto [stop, ec] = std::from_chars(count.data(), end, block.count);
  if (count.empty() || ec != std::errc() || stop != end)
    return fail(error, block.line, block.name + " count is not a whole number");
  block.cut = &cut;
  cut.full_circle = true;  // marks the cut as begun, even before its first sample
  return true;
}

std::string short_block_message(const MsiBlock& block) {
  return block.name + " block has " + std::to_string(block.cut->angle_deg.size()) +
         " lines, fewer than its count of " + std::to_string(block.count);
}

bool read_msi(Lines lines, PatternFile* file, ReadError* error) {
  file->format = PatternFormat::msi;
  MsiBlock block;
  MsiBlock filled;  // the block just filled, while a sample line after it is one too many
  std::string_view line;
  while (next_line(lines, &line)) {
    if (line.empty()) continue;
    if (block.cut) {
      if (ends_block(line)) return fail(error, block.line, short_block_message(block));
      std::string wrong = read_msi_sample(line, *block.cut);
      if (!wrong.empty()) return fail(error, lines.number, wrong);
    } else if (!is_letter(line[0])) {
      if (filled.cut)
        return fail(error, lines.number,
                    filled.name + " block has more lines than its count of " +
                        std::to_string(filled.count));
      return fail(error, lines.number, "sample line outside a HORIZONTAL or VERTICAL block");
    } else {
      filled = MsiBlock{};
      std::string_view value;
      std::string_view key = first_word(line, &value);
      bool horizontal = is_key(key, "HORIZONTAL");
      if (horizontal || is_key(key, "VERTICAL")) {
        block.name = horizontal ? "HORIZONTAL" : "VERTICAL";
        block.line = lines.number;
        if (!open_msi_block(value, horizontal ? file->horizontal : file->vertical, block, error))
          return false;
      } else if (const char* wrong = store_header(*file, key, value)) {
        return fail(error, lines.number, wrong);
      }
    }
    if (block.cut && block.cut->angle_deg.size() == block.count) {
      if (!finish_msi_cut(block, *file, error)) return false;
      filled = block;
      block.cut = nullptr;
    }
  }
  if (block.cut) return fail(error, block.line, short_block_message(block));
  if (!file->horizontal.full_circle) return fail(error, lines.number, "no HORIZONTAL cut");
  if (!file->vertical.full_circle) return fail(error, lines.number, "no VERTICAL cut");
  return true;
}

// ---- CSV ----

// The fields of a row, blanks around each cut; at most four, which is already one too many.
std::size_t split_row(std::string_view line, std::string_view fields[4]) {
  std::size_t n = 0;
  for (;;) {
    std::size_t comma = line.find(',');
    fields[n++] = trim(line.substr(0, comma));
    if (comma == std::string_view::npos || n == 4) return n;
    line.remove_prefix(comma + 1);
  }
}

// Whether the cuts go round: the gap over 360 back to the first angle is no wider than the
// widest step between samples, give or take the rounding of the angles to single precision.
bool goes_round(const Cut& cut) {
  double widest = 0;
  for (std::size_t i = 0; i + 1 < cut.angle_deg.size(); ++i)
    widest = std::max(widest, step_after(cut, i));
  return step_after(cut, cut.angle_deg.size() - 1) <= widest * (1 + 1e-3);
}

// Reads one data row into both cuts: empty, or what is wrong.
std::string read_csv_row(std::string_view line, PatternFile& file) {
  std::string_view fields[4];
  if (split_row(line, fields) != 3)
    return "a row holds three fields: angle, E-plane level, H-plane level";
  float angle = 0, e = 0, h = 0;
  Number result = read_number(fields[0], &angle);
  if (result != Number::ok) return number_message(result, "angle");
  if (!(angle >= -360 && angle <= 360)) return "angle outside -360 to 360 degrees";
  if ((result = read_number(fields[1], &e)) != Number::ok)
    return number_message(result, "E-plane level");
  if ((result = read_number(fields[2], &h)) != Number::ok)
    return number_message(result, "H-plane level");
  if (const char* wrong = add_sample(file.vertical, angle, e)) return wrong;
  add_sample(file.horizontal, angle, h);  // the same angles pass again
  return "";
}

bool read_csv(Lines lines, PatternFile* file, ReadError* error) {
  file->format = PatternFormat::csv;
  bool first = true;
  std::size_t last_row = 0;  // the last line read as a row or header
  std::string_view line;
  while (next_line(lines, &line)) {
    if (line.empty()) continue;
    float unused = 0;
    bool header =
        first && read_number(trim(line.substr(0, line.find(','))), &unused) == Number::not_a_number;
    first = false;
    last_row = lines.number;
    if (header) continue;
    std::string wrong = read_csv_row(line, *file);
    if (!wrong.empty()) return fail(error, lines.number, wrong);
  }
  bool closed = drop_closing_sample(file->vertical);
  drop_closing_sample(file->horizontal);
  std::size_t n = file->vertical.angle_deg.size();
  if (n < min_samples)
    return fail(
        error, last_row,
        "cuts have " + std::to_string(n) + " samples, fewer than " + std::to_string(min_samples));
  bool full = closed || goes_round(file->vertical);
  file->vertical.full_circle = full;
  file->horizontal.full_circle = full;
  return true;
}

// The first line that is not blank decides, as the header describes.
bool is_csv(Lines lines) {
  std::string_view line;
  while (next_line(lines, &line)) {
    if (line.empty()) continue;
    std::string_view rest;
    return std::count(line.begin(), line.end(), ',') == 2 && !is_msi_key(first_word(line, &rest));
  }
  return false;
}

}  // namespace

bool read_pattern(std::string_view text, PatternFile* file, ReadError* error) {
  *file = PatternFile{};
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Lines lines{text};
  return is_csv(lines) ? read_csv(lines, file, error) : read_msi(lines, file, error);
}

}  // namespace beamcalc

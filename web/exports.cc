// The functions the page calls: text in, text out, through the module's linear memory.
//
// The page copies each text argument into memory from alloc, passes its address and its length,
// and frees it; every call returns the address of its reply, whose length reply_size gives, and
// the reply stays valid until the next call. Lengths go both ways, since a NUL byte is text like
// any other: a file's NAME may hold one, and so may an address's field.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "beamcalc/chart_options.h"
#include "beamcalc/chart_sweep.h"
#include "beamcalc/cuts_report.h"
#include "beamcalc/estimate.h"
#include "beamcalc/option_values.h"
#include "beamcalc/set_line.h"
#include "beamcalc/set_rows.h"
#include "beamcalc/svg/chart_svg.h"
#include "beamcalc/svg/cut_plot.h"
#include "beamcalc/text_escape.h"
#include "patterns/pattern_file.h"

#define WEB_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

// The one reply of the last call; the page reads it before it calls again.
std::string reply;

const char* answer(std::string text) {
  reply = std::move(text);
  return reply.data();
}

// The text split at every LF: an empty field stays a field, even the last one.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    std::size_t lf = text.find('\n');
    out.push_back(text.substr(0, lf));
    if (lf == text.npos) return out;
    text.remove_prefix(lf + 1);
  }
}

std::string_view trimmed(std::string_view s) {
  std::size_t first = s.find_first_not_of(" \t");
  if (first == s.npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// What is wrong with one field of a set, in the words beamcalc uses for a set line: the field
// stands in its place in a line whose other values are in range, so that only its own fault
// shows.
std::string field_fault(std::string_view text, int index) {
  text = trimmed(text);
  if (text.empty()) return "needs a number";
  if (text.find_first_of(" \t,") != text.npos) return "takes one number";
  std::string line;
  for (int i = 0; i < 3; ++i) line += (i ? " " : "") + std::string(i == index ? text : "1");
  beamcalc::LineResult r = beamcalc::parse_set_line(line, false);
  return r.kind == beamcalc::LineKind::set ? "" : r.error;
}

// The settings of the cuts from their lines: the levels (blanks or commas between them; none for
// the default 3 and 10), the E-plane (automatic, vertical or horizontal), the decimals and the
// plots' depth. A fault names its field (levels or range) and says what is wrong in beamcalc
// cuts' words.
struct CutsSettings {
  beamcalc::CutsOutput output;
  double range_db = 40;
  std::string fault;  // "FIELD\nMESSAGE", or empty
};

CutsSettings cuts_settings(std::string_view text) {
  std::vector<std::string_view> f = lines(text);
  f.resize(4);
  CutsSettings s;
  for (std::string_view rest = f[0]; !(rest = trimmed(rest)).empty();) {
    std::size_t end = rest.find_first_of(" \t,");
    std::string_view word = rest.substr(0, end);
    float level = 0;
    if (beamcalc::Fault fault = beamcalc::parse_level_option(word, &level)) {
      s.fault = "levels\n" + fault.message;
      return s;
    }
    s.output.levels.push_back(level);
    rest = end == rest.npos ? std::string_view() : rest.substr(end + 1);
  }
  if (s.output.levels.empty()) s.output.levels = {3, 10};
  s.output.e_plane = f[1] == "vertical"     ? beamcalc::EPlane::vertical
                     : f[1] == "horizontal" ? beamcalc::EPlane::horizontal
                                            : beamcalc::EPlane::automatic;
  s.output.rows.decimals = f[2].size() == 1 && f[2][0] >= '0' && f[2][0] <= '6' ? f[2][0] - '0' : 2;
  if (beamcalc::Fault fault = beamcalc::parse_range(trimmed(f[3]), &s.range_db))
    s.fault = "range\n" + fault.message;
  return s;
}

}  // namespace

// Memory for an argument of n bytes, and its release.
WEB_EXPORT("alloc") char* web_alloc(std::size_t n) {
  return static_cast<char*>(std::malloc(n ? n : 1));
}
WEB_EXPORT("free") void web_free(char* p) {
  std::free(p);
}

// The length in bytes of the last call's reply.
WEB_EXPORT("reply_size") std::size_t reply_size() {
  return reply.size();
}

// The E-plane, H-plane and level fields, one a line: one line each in reply, empty for a field
// that is fine, else what is wrong with it.
WEB_EXPORT("check_set") const char* check_set(const char* fields, std::size_t length) {
  std::vector<std::string_view> f = lines({fields, length});
  f.resize(3);
  std::string out;
  for (int i = 0; i < 3; ++i) out += field_fault(f[i], i) + '\n';
  return answer(std::move(out));
}

// What beamcalc --format FORMAT --decimals N prints for the sets, one set line each (three
// numbers separated by blanks, tabs or commas); format 0 is the table, 1 CSV, 2 JSON Lines. A
// line that is no set in range is left out: the page checks its fields first.
WEB_EXPORT("estimates")
const char* estimates(const char* sets, std::size_t length, int format, int decimals) {
  beamcalc::Output output;
  output.format = format == 1   ? beamcalc::Format::csv
                  : format == 2 ? beamcalc::Format::json
                                : beamcalc::Format::table;
  output.decimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
  std::string out = beamcalc::header_text(output, beamcalc::set_columns);
  for (std::string_view line : lines({sets, length})) {
    beamcalc::LineResult r = beamcalc::parse_set_line(line, false);
    if (r.kind == beamcalc::LineKind::set)
      out += beamcalc::set_row_text(output, r.set, beamcalc::estimate(r.set));
  }
  return answer(out + beamcalc::footer_text(output));
}

// The SVG document of beamcalc chart for its options, one word a line ("--level", "10", ...):
// "svg" and the document, or "error" and the one line beamcalc chart would report.
WEB_EXPORT("chart") const char* chart(const char* args, std::size_t length) {
  std::vector<std::string_view> words = lines({args, length});
  beamcalc::ChartParse parsed = beamcalc::parse_chart_options(words);
  if (parsed.outcome == beamcalc::ChartOutcome::usage_error)
    return answer("error\n" + parsed.fault.message);
  if (parsed.outcome != beamcalc::ChartOutcome::run)
    return answer("error\n--help and --version are for the command line");
  const beamcalc::Sweep& sweep = parsed.options.sweep;
  return answer("svg\n" + beamcalc::svg::svg_text(beamcalc::sweep_points(sweep), sweep));
}

// What beamcalc cuts shows for one pattern file, given as its bytes and its name, with the
// settings one a line as cuts_settings reads them: what 0 is the table, 1 CSV, 2 the polar
// plots of beamcalc cuts --plot. "ok" and the text, or "error FIELD" (levels, range or file) and
// the message beamcalc cuts would give; the settings are checked before the file, so that an
// empty file still checks them.
WEB_EXPORT("cuts")
const char* cuts(const char* bytes, std::size_t length, const char* name_bytes,
                 std::size_t name_length, const char* settings, std::size_t settings_length,
                 int what) {
  const std::string_view name(name_bytes, name_length);
  CutsSettings s = cuts_settings({settings, settings_length});
  if (!s.fault.empty()) return answer("error " + s.fault);
  patterns::PatternFile file;
  patterns::ReadError error;
  if (!patterns::read_pattern(std::string_view(bytes, length), &file, &error))
    // In the visible form of beamcalc's messages, as the command line would show it.
    return answer("error file\n" + beamcalc::visible_text(name) + ":" + std::to_string(error.line) +
                  ": " + beamcalc::visible_text(error.message));
  beamcalc::CutsFigures figures = beamcalc::cuts_figures(
      file, s.output.levels, beamcalc::e_plane_is_vertical(s.output.e_plane, file));
  if (what == 2) return answer("ok\n" + beamcalc::svg::cut_plot_svg(file, figures, s.range_db));
  s.output.rows.format = what == 1 ? beamcalc::Format::csv : beamcalc::Format::table;
  std::string text = beamcalc::cuts_header_text(s.output);
  text += beamcalc::cuts_file_text(s.output, name, file, figures);
  return answer("ok\n" + text + beamcalc::cuts_footer_text(s.output));
}

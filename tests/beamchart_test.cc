// beamchart end to end: its table against what the calculators themselves print, the chart as
// a renderer draws it, and the faults of its command line.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

namespace e2e::beamchart {
namespace {

// Runs the beamchart executable as a child process and judges it by its exit status, its two
// output streams and the files it leaves. The table test parses the CSV and feeds sampled lines
// back into beamtrio and beamnull, so the expected figures come from live runs and not from stored
// numbers. The picture test sends the SVG through a validator and a renderer, then counts coloured
// pixels in regions computed from the SVG's own attributes. The remaining tests cover file against
// standard output, refused command lines, help and version, and failed writes. Tests that need
// files make their own temp_dir, so they share no state.
const std::string program = BEAMCHART_PATH;
// The two reference programs. Like the one above, their paths are macros that must be defined when
// this test is compiled.
const std::string beamtrio = BEAMTRIO_PATH;
const std::string beamnull = BEAMNULL_PATH;

// Covers the runs that need nothing but arguments; the write failure test fills in run_options
// itself because it also redirects standard output.
run_result chart(std::vector<std::string> args) {
  run_options options;
  options.args = std::move(args);
  return run(program, options);
}

// Keeps empty cells, which the table test relies on to recognise a missing figure: "a,,b" gives
// three cells. An empty line gives none.
std::vector<std::string> split(const std::string& line, char at) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, at);) cells.push_back(cell);
  // getline reports no further cell after a closing separator, so the last empty one is added by
  // hand: "90,90," gives "90", "90" and "". Without it a line whose last figure is missing would
  // come out one cell short.
  if (!line.empty() && line.back() == at) cells.emplace_back();
  return cells;
}

// The table as one map of column name to cell per line.
std::vector<std::map<std::string, std::string>> table(const std::string& csv) {
  std::vector<std::string> lines = split(csv, '\n');
  // Text that ends in a line feed splits into a last empty piece, which is not a table line.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::vector<std::map<std::string, std::string>> rows;
  if (lines.empty()) return rows;
  std::vector<std::string> names = split(lines[0], ',');
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells = split(lines[i], ',');
    // A line of the wrong length is recorded as a failure but does not stop the parse, hence the
    // double bound in the loop below. Columns beyond a short line stay out of its map, and at()
    // throws for them later.
    EXPECT_EQ(cells.size(), names.size()) << lines[i];
    std::map<std::string, std::string> row;
    for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k) row[names[k]] = cells[k];
    rows.push_back(row);
  }
  return rows;
}

// The 7.2 field that follows label in a calculator's output, without its blanks; empty when
// the calculator wrote no such record.
std::string field_after(const std::string& out, const std::string& label) {
  // The first match is taken, which is enough because calculate() enters a single input set per
  // run.
  std::size_t at = out.find(label);
  if (at == std::string::npos) return "";
  // The labels passed in carry their trailing blanks, so the seven characters after them are
  // exactly the number's field: "   5.80" becomes "5.80", the form the CSV cell is compared in.
  // The field must hold at least one character that is not blank, or substr would be given npos
  // and throw.
  std::string field = out.substr(at + label.size(), 7);
  return field.substr(field.find_first_not_of(' '));
}

// One input set typed into a calculator after answering no to the report question.
run_result calculate(const std::string& calculator, const std::map<std::string, std::string>& row) {
  run_options options;
  // The cells go in as the table spells them, so the calculator reads the same decimals a reader
  // of the CSV would and no rounding is added here. The closing zero set ends a calculator that is
  // still prompting after the first one.
  options.input = "n\n" + row.at("e_plane_deg") + " " + row.at("h_plane_deg") + " " +
                  row.at("level_db") + "\n0 0 0\n";
  return run(calculator, options);
}

// The parameter is the list of options that shape the sweep; the test body adds the format itself.
class table_against_calculators : public ::testing::TestWithParam<std::vector<std::string>> {};

// Every sampled line of the table against a run of each calculator with that line's input set:
// the same digits where they print a figure, an empty cell where they print none.
TEST_P(table_against_calculators, has_the_figures_the_calculators_print) {
  std::vector<std::string> args = GetParam();
  args.insert(args.end(), {"--format", "csv"});
  run_result r = chart(args);
  ASSERT_EQ(status_text(r), "exit 0") << r.err;
  std::vector<std::map<std::string, std::string>> rows = table(r.out);
  // With fewer than two lines the sampling below would say little about a sweep.
  ASSERT_GE(rows.size(), 2u);
  // Each sampled line costs two process runs, so the stride keeps the sample to 26 lines at most.
  // For 60 lines it is 60 / 25 + 1 = 3, which picks 0, 3, ... 57 and then the last line, 59,
  // making 21.
  const std::size_t every = rows.size() / 25 + 1;
  int printed = 0, missing = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The last line is checked whatever the stride, since the end of a sweep is where figures tend
    // to be missing.
    if (i % every != 0 && i + 1 != rows.size()) continue;
    const auto& row = rows[i];
    SCOPED_TRACE(row.at("e_plane_deg") + " " + row.at("h_plane_deg") + " " + row.at("level_db"));
    run_result trio = calculate(beamtrio, row);
    run_result null = calculate(beamnull, row);
    // Asks for an ordinary process exit and not for status 0: an input set outside a model's range
    // ends the calculator with an error status, and that is a valid reason for an empty cell.
    ASSERT_TRUE(trio.exited && null.exited);
    const std::pair<std::string, std::string> cells[] = {
        {row.at("cardioid_db"), field_after(trio.out, "Cardiod pattern directivity:    ")},
        {row.at("gaussian_db"), field_after(trio.out, "Gaussian beam directivity:      ")},
        {row.at("cos_n_db"), field_after(trio.out, "Cos**N pattern directivity:     ")},
        {row.at("dipole_null_db"), field_after(null.out, "Pattern directivity:    ")},
    };
    // field_after() returns an empty string for a record that was not written, so one comparison
    // covers both a figure and its absence. The counters show afterwards that both kinds occurred.
    for (const auto& [cell, printed_field] : cells) {
      EXPECT_EQ(cell, printed_field);
      (cell.empty() ? missing : printed) += 1;
    }
  }
  // Each sweep reaches figures and, past 180 degrees, sets that get none.
  EXPECT_GT(printed, 0);
  // Without both checks a sweep could pass with empty cells on both sides throughout, or without
  // testing a single missing figure.
  EXPECT_GT(missing, 0);
}

// The empty first argument leaves the suite name without a prefix, and with no name generator the
// five sweeps are numbered from 0. A new sweep has to contain both printed and missing figures
// among its sampled lines.
INSTANTIATE_TEST_SUITE_P(
    , table_against_calculators,
    ::testing::Values(
        // The defaults: Cos**N ends at 180, beamnull's figures stop short of it and past it.
        std::vector<std::string>{},
        std::vector<std::string>{"--from", "170", "--to", "190", "--step", "1"},
        // H-plane beamwidths past 360 degrees end beamtrio in its first step.
        std::vector<std::string>{"--level", "3", "--ratio", "1.3", "--from", "10", "--to", "420",
                                 "--step", "7.3"},
        // Narrow beams, a fine step and a wide H-plane.
        std::vector<std::string>{"--level", "20", "--ratio", "2.5", "--from", "1", "--to", "150",
                                 "--step", "0.7"},
        // A level that is not a short decimal, and E-plane beamwidths past 360 degrees.
        std::vector<std::string>{"--level", "0.3", "--ratio", "0.45", "--from", "100", "--to",
                                 "1100", "--step", "13.7"}));

// The path of a tool on PATH, or empty.
std::string find_tool(const std::string& name) {
  run_options options;
  // The word after the script becomes $0 and the tool's name $1, so the name reaches the shell as
  // data and is not parsed as part of the command.
  options.args = {"-c", "command -v \"$1\"", "sh", name};
  run_result r = run("/bin/sh", options);
  if (r.exit_code != 0 || r.out.empty()) return "";
  return r.out.substr(0, r.out.find('\n'));
}

// A number attribute of the first element with this id, in the SVG text.
double attribute(const std::string& svg, const std::string& id, const std::string& name) {
  // The attribute has to follow the id in the text. The blank in front of the name keeps "width"
  // from matching inside "stroke-width", and the 3 added below skips that blank, the equals sign
  // and the opening quote. stod then stops at the closing quote.
  std::size_t at = svg.find("id=\"" + id + "\"");
  at = svg.find(" " + name + "=\"", at);
  return std::stod(svg.substr(at + name.size() + 3));
}

// Decodes an 8-bit RGB or RGBA PNG and counts, for each query "name x0 y0 x1 y1 rrggbb tol",
// the pixels in [x0, x1) x [y0, y1) whose channels all lie within tol of the colour.
const char* const pixel_counter = R"(
import collections, struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
at, idat = 8, b''
while at < len(data):
    n, kind = struct.unpack('>I4s', data[at:at + 8])
    body = data[at + 8:at + 8 + n]
    if kind == b'IHDR':
        width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
    elif kind == b'IDAT':
        idat += body
    at += 12 + n
assert depth == 8 and colour in (2, 6) and interlace == 0
bpp = 4 if colour == 6 else 3
raw, stride = zlib.decompress(idat), width * bpp
rows, prev = [], bytes(stride)
for y in range(height):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    if f == 2:
        line = bytearray((v + u) & 255 for v, u in zip(line, prev))
    elif f in (1, 3, 4):
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            else:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(bytes(line))
    prev = line
def colours(x0, y0, x1, y1):
    seen = collections.Counter()
    for y in range(max(0, y0), min(height, y1)):
        r = rows[y][max(0, x0) * bpp:min(width, x1) * bpp]
        if bpp == 3:
            seen.update(zip(r[0::3], r[1::3], r[2::3]))
        else:
            for p in zip(r[0::4], r[1::4], r[2::4], r[3::4]):
                seen[tuple(round(v * p[3] / 255 + 255 * (1 - p[3] / 255)) for v in p[:3])] += 1
    return seen
cache = {}
print('size', width, height)
for query in sys.argv[2:]:
    name, x0, y0, x1, y1, rgb, tol = query.split()
    box = tuple(int(v) for v in (x0, y0, x1, y1))
    if box not in cache: cache[box] = colours(*box)
    want = [int(rgb[i:i + 2], 16) for i in (0, 2, 4)]
    print(name, sum(n for c, n in cache[box].items()
                    if all(abs(v - w) <= int(tol) for v, w in zip(c, want))))
)";

// Picture coordinates with y growing downwards; x1 and y1 are the first column and row outside.
struct region {
  double x0, y0, x1, y1;
};

// Builds one argument for pixel_counter, which splits it at blanks into seven parts, so a name
// must not contain any. Coordinates lose their fraction: 62.5 is sent as 62.
std::string query(const std::string& name, region r, const std::string& rgb, int tol) {
  auto i = [](double v) { return std::to_string(static_cast<long>(v)); };
  return name + " " + i(r.x0) + " " + i(r.y0) + " " + i(r.x1) + " " + i(r.y1) + " " + rgb + " " +
         std::to_string(tol);
}

// Geometry is read from the SVG text and the colours from its rendering, so moving the plot or the
// legend does not break the test, while a change of curve colour has to be repeated here.
TEST(beamchart_svg, is_well_formed_and_renders_curves_axes_and_legend) {
  const std::string xmllint = find_tool("xmllint");
  const std::string rsvg = find_tool("rsvg-convert");
  const std::string python = find_tool("python3");
  if (xmllint.empty() || rsvg.empty() || python.empty())
    GTEST_SKIP() << "needs xmllint (libxml2-utils), rsvg-convert (librsvg2-bin) and python3, "
                    "which .ci/run installs";
  temp_dir dir;
  const std::string svg_path = dir.file("chart.svg"), png_path = dir.file("chart.png");
  // No format is given, so this also pins SVG as the default.
  run_result made = chart({"--output", svg_path});
  ASSERT_EQ(status_text(made), "exit 0") << made.err;
  EXPECT_EQ(made.out, "");

  run_options lint;
  lint.args = {"--noout", svg_path};
  run_result linted = run(xmllint, lint);
  EXPECT_EQ(status_text(linted), "exit 0");
  EXPECT_EQ(linted.err, "");

  run_options convert;
  convert.args = {"-o", png_path, svg_path};
  run_result converted = run(rsvg, convert);
  ASSERT_EQ(status_text(converted), "exit 0") << converted.err;

  const std::string svg = read_file(svg_path);
  const double left = attribute(svg, "plot", "x"), top = attribute(svg, "plot", "y");
  const double right = left + attribute(svg, "plot", "width");
  const double bottom = top + attribute(svg, "plot", "height");
  const std::size_t legend_at = svg.find("<g id=\"legend\"");
  // Must stop the test here, as the substr calls below throw when given npos.
  ASSERT_NE(legend_at, std::string::npos);
  // A g element has no position or size of its own. The search runs on past its tag, so these four
  // values come from the first elements inside the group that carry them.
  const double lx = attribute(svg.substr(legend_at), "legend", "x");
  const double ly = attribute(svg.substr(legend_at), "legend", "y");
  const double lw = attribute(svg.substr(legend_at), "legend", "width");
  const double lh = attribute(svg.substr(legend_at), "legend", "height");
  // Inset by two pixels so that the axis lines, counted in their own regions, stay out of the
  // curve counts.
  const region plot{left + 2, top + 2, right - 2, bottom - 2};
  const region legend{lx, ly, lx + lw, ly + lh};
  ASSERT_LE(right, lx) << "the legend lies beside the plot, so curve pixels are the curves'";

  // A pure colour must not count for another curve at the tolerance of 40 used below. The closest
  // pair, 1f77b4 and 17becf, differs by 71 in green (119 against 190).
  const std::pair<std::string, std::string> curves[] = {
      {"cardioid", "1f77b4"},    {"gaussian", "d62728"}, {"cos_n", "2ca02c"},
      {"dipole_null", "9467bd"}, {"kraus", "ff7f0e"},    {"tai_pereira", "17becf"}};
  // The 10000 stands for the whole picture, since the script clips regions to its size. The
  // tolerance of 90 on black lets the grey edges of smoothed lines and letters count.
  std::vector<std::string> queries = {
      query("white", {0, 0, 10000, 10000}, "ffffff", 8),
      query("left_axis", {left - 1, top, left + 2, bottom}, "000000", 90),
      query("bottom_axis", {left, bottom - 1, right, bottom + 2}, "000000", 90),
      query("y_labels", {0, top - 10, left - 6, bottom + 10}, "000000", 90),
      query("x_labels", {left - 20, bottom + 6, right + 20, bottom + 60}, "000000", 90),
      query("legend_text", legend, "000000", 90),
  };
  for (const auto& [name, rgb] : curves) {
    queries.push_back(query(name + "_in_plot", plot, rgb, 40));
    queries.push_back(query(name + "_in_legend", legend, rgb, 40));
  }
  run_options count;
  // The dash makes Python read its program from standard input, so the script needs no file; the
  // picture's path and the queries follow as its arguments.
  count.args = {"-", png_path};
  count.args.insert(count.args.end(), queries.begin(), queries.end());
  count.input = pixel_counter;
  run_result counted = run(python, count);
  ASSERT_EQ(status_text(counted), "exit 0") << counted.err;
  std::map<std::string, long> n;
  std::istringstream in(counted.out);
  std::string name;
  long width = 0, height = 0;
  ASSERT_TRUE(in >> name >> width >> height && name == "size") << counted.out;
  // A name the script did not report reads as 0 from the map and so fails its lower bound below.
  for (long v; in >> name >> v;) n[name] = v;

  // Drawn at the document's own size, so the SVG's coordinates are the picture's pixels.
  EXPECT_EQ(width, static_cast<long>(attribute(svg, "beamchart", "width")));
  EXPECT_EQ(height, static_cast<long>(attribute(svg, "beamchart", "height")));
  const long pixels = width * height;
  // Not blank, and not a flood of one colour either.
  EXPECT_LT(n["white"], pixels * 97 / 100);
  EXPECT_GT(n["white"], pixels / 2);
  // A line one pixel thick over the full length gives about as many dark pixels as the axis is
  // long; 400 units of height ask for more than 360.
  EXPECT_GT(n["left_axis"], (bottom - top) * 0.9);
  EXPECT_GT(n["bottom_axis"], (right - left) * 0.9);
  EXPECT_GT(n["y_labels"], 100);
  EXPECT_GT(n["x_labels"], 150);
  EXPECT_GT(n["legend_text"], 500);
  for (const auto& [curve, rgb] : curves) {
    // Low floors: they show that the curve was drawn at all, not that its shape is right, which is
    // left to the table test.
    EXPECT_GT(n[curve + "_in_plot"], 40) << curve;
    EXPECT_GT(n[curve + "_in_legend"], 15) << curve;
  }
}

TEST(beamchart_output, is_the_same_on_standard_output_and_in_a_file) {
  temp_dir dir;
  for (const char* format : {"svg", "csv"}) {
    run_result to_stdout = chart({"--format", format, "--ratio", "1.2", "--step", "5"});
    // Both formats write to the same file, so the second run also has to replace the first one's
    // content completely.
    run_result to_file =
        chart({"--format", format, "--ratio", "1.2", "--step", "5", "--output", dir.file("out")});
    EXPECT_EQ(status_text(to_stdout), "exit 0");
    EXPECT_EQ(status_text(to_file), "exit 0");
    EXPECT_EQ(to_file.out, "");
    // Two empty outputs would otherwise pass as equal.
    EXPECT_FALSE(to_stdout.out.empty());
    EXPECT_EQ(read_file(dir.file("out")), to_stdout.out) << format;
  }
}

// The message is what stands between "beamchart: " and the usage text.
struct usage_case {
  std::vector<std::string> args;
  const char* message;
};

class beamchart_usage : public ::testing::TestWithParam<usage_case> {};

// A bad option or value is told on standard error with status 2, and no output file is made.
TEST_P(beamchart_usage, is_refused_with_status_2_and_no_output_file) {
  temp_dir dir;
  const std::string out = dir.file("chart.out");
  std::vector<std::string> args = {"--output", out};
  // The case's arguments go last so that a lone "--level" really ends the command line; with
  // --output behind it, that word could be taken as its value.
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  run_result r = chart(args);
  EXPECT_EQ(status_text(r), "exit 2");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(visible(r.err),
            visible(std::string("beamchart: ") + GetParam().message +
                    "\nusage: beamchart [--level DB] [--from DEG] [--to DEG] [--step DEG] "
                    "[--ratio R]\n                 [--format svg|csv] [--output FILE]\n"));
  // Opening for reading does not create a file, so the check leaves no trace of its own.
  EXPECT_FALSE(std::ifstream(out).good()) << "an output file was made";
}

// The values cover both spellings of an option, "--ratio 1" style and "--ratio=1,5". With a step
// of 0.000001, 100000 steps span just 0.1 degrees, so a wider range exceeds the limit.
INSTANTIATE_TEST_SUITE_P(
    , beamchart_usage,
    ::testing::Values(usage_case{{"--step", "0"}, "--step: must be greater than 0"},
                      usage_case{{"--from", "300", "--to", "200"}, "--from 300 is above --to 200"},
                      usage_case{{"--level", "ten"}, "--level: 'ten' is not a number"},
                      usage_case{{"--ratio=1,5"}, "--ratio: '1,5' is not a number"},
                      usage_case{{"--format", "png"}, "--format: 'png' is neither svg nor csv"},
                      usage_case{{"--step", "0.000001"},
                                 "--step: too fine, more than 100000 beamwidths"},
                      usage_case{{"--width", "3"}, "unknown option '--width'"},
                      usage_case{{"chart.svg"}, "unexpected argument 'chart.svg'"},
                      usage_case{{"--level"}, "--level: needs a value"}));

TEST(beamchart_usage_file, an_existing_output_file_is_left_as_it_was) {
  temp_dir dir;
  const std::string out = dir.file("chart.svg");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the program starts. The run must then reject the step before it opens the output, as opening
  // for writing would empty the file.
  std::ofstream(out) << "old chart";
  run_result r = chart({"--output", out, "--step", "0"});
  EXPECT_EQ(status_text(r), "exit 2");
  EXPECT_EQ(read_file(out), "old chart");
}

TEST(beamchart_help, lists_every_option_on_standard_output) {
  run_result r = chart({"--help"});
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(r.err, "");
  for (const char* option : {"--level DB", "--from DEG", "--to DEG", "--step DEG", "--ratio R",
                             "--format", "--output FILE", "--help", "--version"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(beamchart_help, version_names_the_program) {
  run_result r = chart({"--version"});
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_TRUE(r.out.starts_with("beamchart ") && r.out.ends_with("\n")) << visible(r.out);
  // The first line feed being the last character means the version is a single line.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
}

// A leading "DIR" is replaced in err as well as in args. The name becomes part of the test's name,
// so it must be unique and made of letters, digits and underscores.
struct write_failure_case {
  const char* name;
  std::vector<std::string> args;  // "DIR" stands for a fresh directory
  output_kind stdout_kind;
  const char* err;
};

class beamchart_write_failure : public ::testing::TestWithParam<write_failure_case> {};

// Output that cannot be written is told with status 1, not taken for success.
TEST_P(beamchart_write_failure, ends_with_status_1_and_says_why) {
  const write_failure_case& c = GetParam();
  temp_dir dir;
  run_options options;
  for (const std::string& a : c.args)
    options.args.push_back(a.starts_with("DIR") ? dir.path + a.substr(3) : a);
  options.stdout_kind = c.stdout_kind;
  // Set for every case, though the standard output is meant to go there just for those with
  // output_kind::path. This device opens normally and fails on writing, so the program notices
  // only if it checks its writes.
  options.stdout_path = "/dev/full";
  run_result r = run(program, options);
  EXPECT_EQ(status_text(r), "exit 1");
  std::string err = c.err;
  if (err.starts_with("DIR")) err = dir.path + err.substr(3);
  // The whole of standard error is compared, so a failed write must not bring up the usage text
  // that goes with status 2.
  EXPECT_EQ(visible(r.err), visible("beamchart: cannot write " + err + "\n"));
}

// The cases separate a failure while writing (/dev/full) from one while opening (a missing
// directory, or a directory in place of a file) and from a standard output closed before the
// start. The help case holds --help to the same rule as a chart.
INSTANTIATE_TEST_SUITE_P(
    , beamchart_write_failure,
    ::testing::Values(write_failure_case{"full_device",
                                         {"--output", "/dev/full"},
                                         output_kind::pipe,
                                         "/dev/full: No space left on device"},
                      write_failure_case{"missing_directory",
                                         {"--output", "DIR/none/chart.svg"},
                                         output_kind::pipe,
                                         "DIR/none/chart.svg: No such file or directory"},
                      write_failure_case{"a_directory",
                                         {"--output", "DIR"},
                                         output_kind::pipe,
                                         "DIR: Is a directory"},
                      write_failure_case{"full_standard_output",
                                         {"--format", "csv"},
                                         output_kind::path,
                                         "standard output: No space left on device"},
                      write_failure_case{"closed_standard_output",
                                         {},
                                         output_kind::closed,
                                         "standard output: Bad file descriptor"},
                      write_failure_case{"help_to_a_full_device",
                                         {"--help"},
                                         output_kind::path,
                                         "standard output: No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e::beamchart

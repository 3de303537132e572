// The chart document: which points are drawn, how lines break, and what the legend says.
#include "beamchart/svg_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace beamchart {
namespace {

// The markup of the group with this id.
std::string group(const std::string& svg, const std::string& id) {
  // Ends at the first closing tag after the start, so a group holding a nested group would be cut
  // short. An unknown id gives an empty string, in which the other helpers find nothing.
  std::size_t start = svg.find("<g id=\"" + id + "\"");
  if (start == std::string::npos) return "";
  return svg.substr(start, svg.find("</g>", start) - start);
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A number attribute of the first element with this id.
double attribute(const std::string& svg, const std::string& id, const std::string& name) {
  // The attribute must follow the id, as the search only runs forward. The leading blank keeps "y"
  // from matching the tail of a longer name such as "ry"; the 3 skips that blank, the equals sign
  // and the quote.
  std::size_t at = svg.find("id=\"" + id + "\"");
  at = svg.find(" " + name + "=\"", at);
  return std::stod(svg.substr(at + name.size() + 3));
}

// Every x,y pair of the polylines and dots in a group.
std::vector<std::pair<double, double>> points(const std::string& markup) {
  // Polyline points come first and dots after them, so the order is not the order along the curve.
  std::vector<std::pair<double, double>> all;
  for (std::size_t at = markup.find("points=\""); at != std::string::npos;
       at = markup.find("points=\"", at + 1)) {
    std::size_t end = markup.find('"', at + 8);
    std::string list = markup.substr(at + 8, end - at - 8);
    // For "10,20 30,40" the first pass has its comma at 2 and blank at 5, stores (10, 20) and goes
    // on at 6; the second finds no blank, stores (30, 40) and ends the loop. The second stod needs
    // no length because it stops at the blank.
    for (std::size_t p = 0; p < list.size();) {
      std::size_t comma = list.find(',', p);
      std::size_t blank = list.find(' ', comma);
      all.emplace_back(std::stod(list.substr(p, comma - p)), std::stod(list.substr(comma + 1)));
      p = blank == std::string::npos ? list.size() : blank + 1;
    }
  }
  for (std::size_t at = markup.find("<circle cx=\""); at != std::string::npos;
       at = markup.find("<circle cx=\"", at + 1)) {
    // The 12 is the length of the searched text, so the number starts right there; cx must be the
    // circle's first attribute for a dot to be found.
    double cx = std::stod(markup.substr(at + 12));
    double cy = std::stod(markup.substr(markup.find("cy=\"", at) + 4));
    all.emplace_back(cx, cy);
  }
  return all;
}

// Beamwidths run 60, 70, 80 and so on, equal in both planes to match the default ratio of 1. The
// other three estimates stay empty, so only this curve and the two formulas have figures.
std::vector<Row> rows_with_cardioid(std::vector<std::optional<float>> cardioid) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < cardioid.size(); ++i) {
    Row row;
    row.e_plane = static_cast<float>(60 + 10 * i);
    row.h_plane = row.e_plane;
    row.level = 10;
    row.cardioid = cardioid[i];
    rows.push_back(row);
  }
  return rows;
}

TEST(svg_text, a_missing_figure_breaks_the_line_instead_of_bridging_it) {
  // The gap at 80 degrees leaves runs of two points each; a bridged line would show as one
  // polyline with the same four points.
  std::string svg = svg_text(rows_with_cardioid({12, 11, std::nullopt, 9, 8}), ChartOptions{});
  std::string cardioid = group(svg, "cardioid");
  EXPECT_EQ(count(cardioid, "<polyline"), 2) << cardioid;
  EXPECT_EQ(points(cardioid).size(), 4u);
  EXPECT_EQ(count(cardioid, "<circle"), 0);
}

// -0.01 lies just under the 0 dB limit, so a check that rounds or allows slack fails here.
TEST(svg_text, figures_below_0_db_and_non_finite_ones_are_not_drawn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::string svg =
      svg_text(rows_with_cardioid({12, 11, -0.01f, 9, nan, 7, inf, 5, 4}), ChartOptions{});
  std::string cardioid = group(svg, "cardioid");
  // 12 11 | 9 | 7 | 5 4: two lines and two lone points drawn as dots.
  EXPECT_EQ(count(cardioid, "<polyline"), 2) << cardioid;
  EXPECT_EQ(count(cardioid, "<circle"), 2) << cardioid;
  // Nine rows less the negative figure, the NaN and the infinity.
  EXPECT_EQ(points(cardioid).size(), 6u);
  EXPECT_NE(group(svg, "legend").find("Left out here: Cardioid"), std::string::npos);
}

TEST(svg_text, a_model_without_figures_leaves_an_empty_group_and_no_negative_note) {
  std::string svg = svg_text(rows_with_cardioid({12, 11, 10}), ChartOptions{});
  EXPECT_EQ(points(group(svg, "gaussian")).size(), 0u);
  EXPECT_EQ(points(group(svg, "dipole_null")).size(), 0u);
  // The 3 dB formulas stay above 0 dB at these beamwidths.
  EXPECT_EQ(svg.find("Left out here"), std::string::npos);
  // The general note on negative figures stays even when no curve is named as having lost any.
  EXPECT_NE(group(svg, "legend").find("Not drawn: figures below 0 dB"), std::string::npos);
}

TEST(svg_text, every_drawn_point_lies_in_the_plot_area_and_the_highest_reaches_near_its_top) {
  // The sweep is chosen to cross 0 dB: with a ratio of 0.7 the Kraus figure turns negative past
  // about 243 degrees, where 0.7 E^2 exceeds 41253. Those points would fall below the plot if they
  // were drawn.
  ChartOptions o;
  o.from = 5;
  o.to = 400;
  o.step = 5;
  o.ratio = 0.7;
  o.level = 3;
  std::string svg = svg_text(sweep(o), o);
  double left = attribute(svg, "plot", "x"), top = attribute(svg, "plot", "y");
  double right = left + attribute(svg, "plot", "width");
  double bottom = top + attribute(svg, "plot", "height");
  // SVG's y grows downward, so the highest point has the smallest y and the search starts from the
  // bottom edge.
  double highest = bottom;
  for (const char* id : {"cardioid", "gaussian", "cos_n", "dipole_null", "kraus", "tai_pereira"}) {
    std::vector<std::pair<double, double>> drawn = points(group(svg, id));
    EXPECT_FALSE(drawn.empty()) << id;
    for (auto [x, y] : drawn) {
      EXPECT_GE(x, left) << id;
      EXPECT_LE(x, right) << id;
      EXPECT_GE(y, top) << id;
      EXPECT_LE(y, bottom) << id;
      highest = std::min(highest, y);
    }
  }
  // Guards against a dB axis far too tall for its curves: the peak must reach the top quarter of
  // the plot.
  EXPECT_LT(highest - top, (bottom - top) * 0.25);
}

TEST(svg_text, names_level_and_ratio_and_holds_nothing_external) {
  ChartOptions o;
  o.level = 3;
  o.ratio = 1.5;
  std::string svg = svg_text(sweep(o), o);
  // The level and ratio appear in shortest form, 3 and 1.5, without padding zeros.
  EXPECT_NE(svg.find("<title>Directivity from beamwidths at 3 dB below the peak, &#952;H = 1.5 "
                     "&#215; &#952;E</title>"),
            std::string::npos);
  for (const char* external : {"<script", "href", "url(", "@import", "<image", "@font-face"})
    EXPECT_EQ(svg.find(external), std::string::npos) << external;
  std::string legend = group(svg, "legend");
  // One entry each for Kraus and Tai-Pereira.
  EXPECT_EQ(count(legend, "3 dB formula"), 2);
}

TEST(svg_text, a_single_beamwidth_is_a_dot_on_a_usable_axis) {
  ChartOptions o;
  // Equal ends give one row, and an axis scaled by the span alone would divide by zero.
  o.from = o.to = 90;
  o.level = 3;
  std::string svg = svg_text(sweep(o), o);
  EXPECT_EQ(count(group(svg, "cardioid"), "<circle"), 1);
  EXPECT_GE(count(group(svg, "axes"), "<text"), 4);
  // So large that a span of a degree either side vanishes in rounding.
  o.from = o.to = 1e30;
  svg = svg_text(sweep(o), o);
  EXPECT_GE(count(group(svg, "axes"), "<text"), 4);
  // These searches cover all the text, so a label containing either letter sequence would fail
  // them too.
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

}  // namespace
}  // namespace beamchart

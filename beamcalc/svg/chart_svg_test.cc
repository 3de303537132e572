// The chart document: which points are drawn, how lines break, and what the legend says.
#include "beamcalc/svg/chart_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace beamcalc::svg {
namespace {

// The markup of the group with this id.
std::string group(const std::string& svg, const std::string& id) {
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
  std::size_t at = svg.find("id=\"" + id + "\"");
  at = svg.find(" " + name + "=\"", at);
  return std::stod(svg.substr(at + name.size() + 3));
}

// Every x,y pair of the polylines and dots in a group.
std::vector<std::pair<double, double>> points(const std::string& markup) {
  std::vector<std::pair<double, double>> all;
  for (std::size_t at = markup.find("points=\""); at != std::string::npos;
       at = markup.find("points=\"", at + 1)) {
    std::size_t end = markup.find('"', at + 8);
    std::string list = markup.substr(at + 8, end - at - 8);
    for (std::size_t p = 0; p < list.size();) {
      std::size_t comma = list.find(',', p);
      std::size_t blank = list.find(' ', comma);
      all.emplace_back(std::stod(list.substr(p, comma - p)), std::stod(list.substr(comma + 1)));
      p = blank == std::string::npos ? list.size() : blank + 1;
    }
  }
  for (std::size_t at = markup.find("<circle cx=\""); at != std::string::npos;
       at = markup.find("<circle cx=\"", at + 1)) {
    double cx = std::stod(markup.substr(at + 12));
    double cy = std::stod(markup.substr(markup.find("cy=\"", at) + 4));
    all.emplace_back(cx, cy);
  }
  return all;
}

// Points 60, 70, ... degrees at 10 dB with these cardioid figures and no others.
std::vector<SweepPoint> points_with_cardioid(std::vector<std::optional<float>> cardioid) {
  std::vector<SweepPoint> points;
  for (std::size_t i = 0; i < cardioid.size(); ++i) {
    SweepPoint point;
    point.set.e_plane = static_cast<float>(60 + 10 * i);
    point.set.h_plane = point.set.e_plane;
    point.set.level = 10;
    point.estimates.emplace();
    point.estimates->value[static_cast<int>(models::Figure::cardioid)] = cardioid[i];
    points.push_back(point);
  }
  return points;
}

TEST(SvgText, AMissingFigureBreaksTheLineInsteadOfBridgingIt) {
  std::string svg = svg_text(points_with_cardioid({12, 11, std::nullopt, 9, 8}), Sweep{});
  std::string cardioid = group(svg, "cardioid");
  EXPECT_EQ(count(cardioid, "<polyline"), 2) << cardioid;
  EXPECT_EQ(points(cardioid).size(), 4u);
  EXPECT_EQ(count(cardioid, "<circle"), 0);
}

TEST(SvgText, ASetOutOfRangeBreaksEveryLine) {
  std::vector<SweepPoint> all = points_with_cardioid({12, 11, 10, 9});
  all[1].estimates.reset();
  std::string cardioid = group(svg_text(all, Sweep{}), "cardioid");
  // 12 | 10 9: a dot and a line.
  EXPECT_EQ(count(cardioid, "<polyline"), 1) << cardioid;
  EXPECT_EQ(count(cardioid, "<circle"), 1) << cardioid;
  EXPECT_EQ(points(cardioid).size(), 3u);
}

TEST(SvgText, FiguresTheAxisCannotShowAreNotDrawn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  std::string svg = svg_text(points_with_cardioid({12, 11, -0.01f, 9, nan, 7, inf, 5, 4}), Sweep{});
  std::string cardioid = group(svg, "cardioid");
  // 12 11 | 9 | 7 | 5 4: two lines and two lone points drawn as dots.
  EXPECT_EQ(count(cardioid, "<polyline"), 2) << cardioid;
  EXPECT_EQ(count(cardioid, "<circle"), 2) << cardioid;
  EXPECT_EQ(points(cardioid).size(), 6u);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

TEST(SvgText, AFigureWithoutValuesLeavesAnEmptyGroup) {
  std::string svg = svg_text(points_with_cardioid({12, 11, 10}), Sweep{});
  for (const char* id : {"gaussian", "cos_n", "dipole_null", "kraus", "tai_pereira"}) {
    EXPECT_NE(svg.find("<g id=\"" + std::string(id) + "\""), std::string::npos) << id;
    EXPECT_EQ(points(group(svg, id)).size(), 0u) << id;
  }
}

TEST(SvgText, EveryDrawnPointLiesInThePlotAreaAndTheHighestReachesNearItsTop) {
  Sweep s;
  s.from = 5;
  s.to = 400;
  s.step = 5;
  s.ratio = 0.7;
  s.level = 3;
  std::string svg = svg_text(sweep_points(s), s);
  double left = attribute(svg, "plot", "x"), top = attribute(svg, "plot", "y");
  double right = left + attribute(svg, "plot", "width");
  double bottom = top + attribute(svg, "plot", "height");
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
  EXPECT_LT(highest - top, (bottom - top) * 0.25);
}

// The legend's text lines, in order.
std::vector<std::string> legend_lines(const std::string& svg) {
  std::string legend = group(svg, "legend");
  std::vector<std::string> lines;
  for (std::size_t at = legend.find("<text"); at != std::string::npos;
       at = legend.find("<text", at + 1)) {
    std::size_t start = legend.find('>', at) + 1;
    lines.push_back(legend.substr(start, legend.find("</text>", start) - start));
  }
  return lines;
}

TEST(SvgText, TheLegendNamesThe3DbFormulasOnlyAt3Db) {
  Sweep s;
  s.level = 3;
  EXPECT_EQ(legend_lines(svg_text(sweep_points(s), s)),
            (std::vector<std::string>{"Cardioid", "Gaussian beam", "Cos**N", "Dipole null",
                                      "Kraus 41253/(&#952;E&#183;&#952;H)",
                                      "Tai-Pereira 72815/(&#952;E&#178;+&#952;H&#178;)",
                                      "Gaps: no valid figure there"}));
  s.level = 10;
  EXPECT_EQ(
      legend_lines(svg_text(sweep_points(s), s)),
      (std::vector<std::string>{"Cardioid", "Gaussian beam", "Cos**N", "Dipole null",
                                "Gaps: no valid figure there", "Kraus, Tai-Pereira: 3 dB only"}));
}

TEST(SvgText, NamesLevelRatioAndTheUnitAndHoldsNothingExternal) {
  Sweep s;
  s.level = 3;
  s.ratio = 1.5;
  std::string svg = svg_text(sweep_points(s), s);
  EXPECT_NE(svg.find("<title>Directivity from beamwidths at 3 dB below the peak, &#952;H = 1.5 "
                     "&#215; &#952;E</title>"),
            std::string::npos);
  EXPECT_NE(group(svg, "axes").find(">Directivity (dBi)</text>"), std::string::npos);
  for (const char* external : {"<script", "href", "url(", "@import", "<image", "@font-face"})
    EXPECT_EQ(svg.find(external), std::string::npos) << external;
}

TEST(SvgText, ASingleBeamwidthIsADotOnAUsableAxis) {
  Sweep s;
  s.from = s.to = 90;
  s.level = 3;
  std::string svg = svg_text(sweep_points(s), s);
  EXPECT_EQ(count(group(svg, "cardioid"), "<circle"), 1);
  EXPECT_GE(count(group(svg, "axes"), "<text"), 4);
  // So large that a span of a degree either side vanishes in rounding; no set in range at all.
  s.from = s.to = 1e30;
  svg = svg_text(sweep_points(s), s);
  EXPECT_GE(count(group(svg, "axes"), "<text"), 4);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

}  // namespace
}  // namespace beamcalc::svg

#include "beamcalc/svg/chart_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "beamcalc/set_line.h"
#include "beamcalc/svg/svg_parts.h"

namespace beamcalc::svg {

namespace {

// Page and plot area, in SVG user units (pixels when rendered at its own size).
constexpr double page_width = 960, page_height = 600;
constexpr double plot_left = 80, plot_top = 70, plot_right = 660, plot_bottom = 520;
constexpr double legend_left = 685, legend_top = 70, legend_width = 260;

// One curve: its look and one value per point, empty where nothing is to be drawn.
struct Series {
  models::Figure figure;
  const char* label;  // the legend entry, with character references
  const char* color;
  const char* dash;  // stroke-dasharray, or nullptr for a solid line
  std::vector<std::optional<double>> values;
};

// An axis from lo to hi with ticks every step.
struct Axis {
  double lo = 0, hi = 1, step = 1;
  int decimals = 0;
};

// A tick step of 1, 2 or 5 times a power of ten that cuts span into about `ticks` parts.
Axis nice_axis(double lo, double hi, int ticks) {
  if (hi - lo <= 0) {
    // A single beamwidth: a span around it, wide enough to change the largest of them.
    double pad = std::max(1.0, std::abs(lo) * 0.05);
    lo -= pad;
    hi += pad;
  }
  double raw = (hi - lo) / ticks;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  double norm = raw / power;
  double factor = norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10;
  Axis axis;
  axis.step = factor * power;
  // The slack keeps a bound that is already a multiple of the step from gaining a tick.
  axis.lo = std::floor(lo / axis.step + 1e-9) * axis.step;
  axis.hi = std::ceil(hi / axis.step - 1e-9) * axis.step;
  axis.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(axis.step) + 1e-9)));
  return axis;
}

std::vector<double> tick_values(const Axis& axis) {
  std::vector<double> values;
  // The cap holds even where rounding makes the step a poor measure of the span.
  for (int i = 0; i <= 100; ++i) {
    double v = axis.lo + i * axis.step;
    if (v > axis.hi + axis.step * 1e-6) break;
    values.push_back(v);
  }
  return values;
}

double to_x(const Axis& axis, double x) {
  return plot_left + (x - axis.lo) / (axis.hi - axis.lo) * (plot_right - plot_left);
}

double to_y(const Axis& axis, double y) {
  return plot_bottom - (y - axis.lo) / (axis.hi - axis.lo) * (plot_bottom - plot_top);
}

// The figure of a point where it has one that the axis, which starts at 0 dBi, can show.
std::optional<double> drawable(const SweepPoint& point, models::Figure figure) {
  if (!point.estimates) return std::nullopt;
  const std::optional<float>& value = point.estimates->value[static_cast<int>(figure)];
  if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
  return *value;
}

std::vector<Series> make_series(std::span<const SweepPoint> points) {
  std::vector<Series> all = {
      {models::Figure::cardioid, "Cardioid", "#1f77b4", nullptr, {}},
      {models::Figure::gaussian, "Gaussian beam", "#d62728", nullptr, {}},
      {models::Figure::cos_n, "Cos**N", "#2ca02c", nullptr, {}},
      {models::Figure::dipole_null, "Dipole null", "#9467bd", nullptr, {}},
      {models::Figure::kraus, "Kraus 41253/(&#952;E&#183;&#952;H)", "#ff7f0e", "8 5", {}},
      {models::Figure::tai_pereira,
       "Tai-Pereira 72815/(&#952;E&#178;+&#952;H&#178;)",
       "#17becf",
       "2 4",
       {}},
  };
  for (Series& s : all)
    for (const SweepPoint& point : points) s.values.push_back(drawable(point, s.figure));
  return all;
}

double highest(const std::vector<Series>& all) {
  double top = 0;
  for (const Series& s : all)
    for (const auto& v : s.values)
      if (v) top = std::max(top, *v);
  return top > 0 ? top : 10;
}

void add_grid_and_ticks(std::string& svg, const Axis& x, const Axis& y) {
  svg += "<g id=\"grid\" stroke=\"#dddddd\" stroke-width=\"1\" shape-rendering=\"crispEdges\">\n";
  for (double v : tick_values(x))
    svg += "<line x1=\"" + svg_number(to_x(x, v)) + "\" y1=\"" + svg_number(plot_top) + "\" x2=\"" +
           svg_number(to_x(x, v)) + "\" y2=\"" + svg_number(plot_bottom) + "\"/>\n";
  for (double v : tick_values(y))
    svg += "<line x1=\"" + svg_number(plot_left) + "\" y1=\"" + svg_number(to_y(y, v)) +
           "\" x2=\"" + svg_number(plot_right) + "\" y2=\"" + svg_number(to_y(y, v)) + "\"/>\n";
  svg += "</g>\n";
}

void add_axes(std::string& svg, const Axis& x, const Axis& y) {
  svg +=
      "<g id=\"axes\" stroke=\"#000000\" stroke-width=\"1\" font-size=\"12\" "
      "shape-rendering=\"crispEdges\">\n";
  svg += "<rect x=\"" + svg_number(plot_left) + "\" y=\"" + svg_number(plot_top) + "\" width=\"" +
         svg_number(plot_right - plot_left) + "\" height=\"" + svg_number(plot_bottom - plot_top) +
         "\" fill=\"none\"/>\n";
  for (double v : tick_values(x)) {
    std::string px = svg_number(to_x(x, v));
    svg += "<line x1=\"" + px + "\" y1=\"" + svg_number(plot_bottom) + "\" x2=\"" + px +
           "\" y2=\"" + svg_number(plot_bottom + 5) + "\"/>\n";
    svg += "<text x=\"" + px + "\" y=\"" + svg_number(plot_bottom + 19) +
           "\" stroke=\"none\" fill=\"#000000\" text-anchor=\"middle\">" +
           svg_number(v, x.decimals) + "</text>\n";
  }
  for (double v : tick_values(y)) {
    std::string py = svg_number(to_y(y, v));
    svg += "<line x1=\"" + svg_number(plot_left - 5) + "\" y1=\"" + py + "\" x2=\"" +
           svg_number(plot_left) + "\" y2=\"" + py + "\"/>\n";
    svg += "<text x=\"" + svg_number(plot_left - 8) + "\" y=\"" + svg_number(to_y(y, v) + 4) +
           "\" stroke=\"none\" fill=\"#000000\" text-anchor=\"end\">" + svg_number(v, y.decimals) +
           "</text>\n";
  }
  svg += "<text x=\"" + svg_number((plot_left + plot_right) / 2) + "\" y=\"" +
         svg_number(plot_bottom + 45) +
         "\" stroke=\"none\" fill=\"#000000\" font-size=\"14\" text-anchor=\"middle\">"
         "E-plane beamwidth (degrees)</text>\n";
  double mid = (plot_top + plot_bottom) / 2;
  svg += "<text x=\"28\" y=\"" + svg_number(mid) + "\" transform=\"rotate(-90 28 " +
         svg_number(mid) +
         ")\" stroke=\"none\" fill=\"#000000\" font-size=\"14\" text-anchor=\"middle\">"
         "Directivity (dBi)</text>\n";
  svg += "</g>\n";
}

// One polyline per run of consecutive drawn points: a point without a figure breaks the line
// rather than being bridged.
void add_curve(std::string& svg, const Series& s, std::span<const SweepPoint> points, const Axis& x,
               const Axis& y) {
  svg += "<g id=\"" + std::string(models::figure_name(s.figure)) + "\" fill=\"none\" stroke=\"" +
         s.color + "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"";
  if (s.dash) svg += std::string(" stroke-dasharray=\"") + s.dash + "\"";
  svg += ">\n";
  for (std::size_t i = 0; i < points.size();) {
    if (!s.values[i]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < points.size() && s.values[end]) ++end;
    if (end - i == 1) {
      svg += "<circle cx=\"" + svg_number(to_x(x, points[i].set.e_plane)) + "\" cy=\"" +
             svg_number(to_y(y, *s.values[i])) + "\" r=\"3\" fill=\"" + s.color +
             "\" stroke=\"none\"/>\n";
    } else {
      svg += "<polyline points=\"";
      for (std::size_t k = i; k < end; ++k) {
        if (k > i) svg += ' ';
        svg += svg_number(to_x(x, points[k].set.e_plane)) + ',' + svg_number(to_y(y, *s.values[k]));
      }
      svg += "\"/>\n";
    }
    i = end;
  }
  svg += "</g>\n";
}

// One line per curve that applies at this level, and what a break in a line means.
void add_legend(std::string& svg, const std::vector<Series>& all, bool three_db) {
  std::string body;
  double x = legend_left + 12, y = legend_top + 22;
  for (const Series& s : all) {
    bool closed_form = s.figure == models::Figure::kraus || s.figure == models::Figure::tai_pereira;
    if (closed_form && !three_db) continue;
    body += "<line x1=\"" + svg_number(x) + "\" y1=\"" + svg_number(y - 4) + "\" x2=\"" +
            svg_number(x + 32) + "\" y2=\"" + svg_number(y - 4) + "\" stroke=\"" + s.color +
            "\" stroke-width=\"2.5\"";
    if (s.dash) body += std::string(" stroke-dasharray=\"") + s.dash + "\"";
    body += "/>\n";
    add_svg_text(body, x + 40, y, s.label, 13, "#000000");
    y += 22;
  }
  std::vector<std::string> notes = {"Gaps: no valid figure there"};
  if (!three_db) notes.emplace_back("Kraus, Tai-Pereira: 3 dB only");
  for (const std::string& line : notes) {
    add_svg_text(body, x, y, line, 11, "#444444");
    y += 15;
  }
  add_svg_legend(svg, legend_left, legend_top, legend_width, y - 6, body);
}

std::string title_text(const Sweep& sweep) {
  return "Directivity from beamwidths at " + number_text(sweep.level) +
         " dB below the peak, &#952;H = " + number_text(static_cast<float>(sweep.ratio)) +
         " &#215; &#952;E";
}

}  // namespace

std::string svg_text(std::span<const SweepPoint> points, const Sweep& sweep) {
  std::vector<Series> all = make_series(points);
  double first = points.empty() ? sweep.from : points.front().set.e_plane;
  double last = points.empty() ? sweep.to : points.back().set.e_plane;
  Axis x = nice_axis(first, last, 8);
  Axis y = nice_axis(0, highest(all), 6);
  std::string title = title_text(sweep);

  std::string svg = svg_document_start("chart", page_width, page_height, title);
  svg += "<rect id=\"plot\" x=\"" + svg_number(plot_left) + "\" y=\"" + svg_number(plot_top) +
         "\" width=\"" + svg_number(plot_right - plot_left) + "\" height=\"" +
         svg_number(plot_bottom - plot_top) + "\" fill=\"#ffffff\"/>\n";
  add_svg_text(svg, page_width / 2, 38, title, 18, "#000000", "middle");
  add_grid_and_ticks(svg, x, y);
  // Reference formulas first, so the models' own lines lie on top.
  for (std::size_t i = all.size(); i-- > 0;) add_curve(svg, all[i], points, x, y);
  add_axes(svg, x, y);
  add_legend(svg, all, models::is_three_db(sweep.level));
  svg += "</svg>\n";
  return svg;
}

}  // namespace beamcalc::svg

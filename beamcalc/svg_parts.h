// The pieces that beamcalc's two SVG writers, the chart and the polar plots, have in common.
#pragma once

#include <string>
#include <string_view>

namespace beamcalc {

// A coordinate or length with the given decimals.
std::string svg_number(double x, int decimals = 2);

// A text element at (x, y); text must already be XML character data (xml_text in text_escape.h).
void add_svg_text(std::string& svg, double x, double y, const std::string& text, int size,
                  const char* color = "#000000", const char* anchor = "start");

// The legend: its framed box from top down to bottom, then its body.
void add_svg_legend(std::string& svg, double left, double top, double width, double bottom,
                    const std::string& body);

}  // namespace beamcalc

#include "beamcalc/svg_parts.h"

#include <cstdio>

namespace beamcalc {

std::string svg_number(double x, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  return buffer;
}

void add_svg_text(std::string& svg, double x, double y, const std::string& text, int size,
                  const char* color, const char* anchor) {
  svg += "<text x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\" font-size=\"" +
         std::to_string(size) + "\" fill=\"" + color + "\" text-anchor=\"" + anchor + "\">" + text +
         "</text>\n";
}

void add_svg_legend(std::string& svg, double left, double top, double width, double bottom,
                    const std::string& body) {
  svg += "<g id=\"legend\" font-size=\"13\">\n";
  svg += "<rect x=\"" + svg_number(left) + "\" y=\"" + svg_number(top) + "\" width=\"" +
         svg_number(width) + "\" height=\"" + svg_number(bottom - top) +
         "\" fill=\"#ffffff\" stroke=\"#888888\"/>\n";
  svg += body + "</g>\n";
}

}  // namespace beamcalc

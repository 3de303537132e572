#include "beamcalc/svg_parts.h"

#include <cstdio>

namespace beamcalc {

namespace {

// The length of a valid UTF-8 sequence at the start of s that XML allows as a character, or 0.
std::size_t utf8_length(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b = byte(0);
  std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  if (b < 0xC2 || b > 0xF4 || s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  unsigned char c = byte(1);
  if (b == 0xE0 && c < 0xA0) return 0;                      // overlong
  if (b == 0xED && c >= 0xA0) return 0;                     // surrogates
  if (b == 0xEF && c == 0xBF && byte(2) >= 0xBE) return 0;  // U+FFFE and U+FFFF
  if (b == 0xF0 && c < 0x90) return 0;                      // overlong
  if (b == 0xF4 && c >= 0x90) return 0;                     // beyond U+10FFFF
  return n;
}

}  // namespace

std::string svg_number(double x, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  return buffer;
}

std::string xml_text(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '&' || c == '<' || c == '>' || c == '"') {
      out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&quot;";
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (std::size_t n = c >= 0x80 ? utf8_length(s.substr(i)) : 0; n > 0) {
      out += s.substr(i, n);
      i += n;
    } else {
      out += "&#xFFFD;";
      ++i;
    }
  }
  return out;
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

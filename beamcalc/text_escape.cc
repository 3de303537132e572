#include "beamcalc/text_escape.h"

#include <algorithm>

namespace beamcalc {

namespace {

constexpr std::string_view replacement = "\xef\xbf\xbd";  // U+FFFD in UTF-8
constexpr char hex_digits[] = "0123456789abcdef";

// The bytes of the code point at text[i], or the one bad byte there.
std::size_t step(std::string_view text, std::size_t i, CodePoint* point) {
  *point = next_code_point(text.substr(i));
  return point->length ? point->length : 1;
}

bool csv_special(char c) {
  return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// A control code, or a byte order mark: shown in a terminal, each acts or shows nothing.
bool hidden(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFEFF;
}

void append_hex(std::string& out, std::string_view bytes) {
  for (unsigned char b : bytes) {
    out += "\\x";
    out += hex_digits[b >> 4];
    out += hex_digits[b & 0xF];
  }
}

}  // namespace

CodePoint next_code_point(std::string_view s) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b = byte(0);
  if (b < 0x80) return {b, 1};
  std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  if (b < 0xC2 || b > 0xF4 || s.size() < n) return {};
  char32_t value = b & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    value = value << 6 | (byte(i) & 0x3F);
  }
  constexpr char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < lowest[n] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return {};
  return {value, n};
}

void append_json_string(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    CodePoint p;
    std::size_t n = step(text, i, &p);
    if (!p.length) {
      out += replacement;
    } else if (p.value == '"' || p.value == '\\') {
      out += '\\';
      out += text[i];
    } else if (p.value < 0x20) {
      out += "\\u00";
      out += hex_digits[p.value >> 4];
      out += hex_digits[p.value & 0xF];
    } else {
      out.append(text, i, n);
    }
    i += n;
  }
  out += '"';
}

void append_csv_cell(std::string& out, std::string_view text) {
  std::size_t from = out.size();
  out += text;
  finish_csv_cell(out, from);
}

void finish_csv_cell(std::string& out, std::size_t from) {
  auto begin = out.begin() + static_cast<std::ptrdiff_t>(from);
  // Most cells are plain ASCII: those stay as written, with no copy.
  // (find_first_of would call memchr once per character of the cell.)
  bool quote = std::any_of(begin, out.end(), csv_special);
  if (!quote &&
      std::all_of(begin, out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return;
  std::string cell = out.substr(from);
  out.resize(from);
  if (quote) out += '"';
  for (std::size_t i = 0; i < cell.size();) {
    CodePoint p;
    std::size_t n = step(cell, i, &p);
    if (!p.length)
      out += replacement;
    else
      out.append(cell, i, n);
    if (cell[i] == '"') out += '"';
    i += n;
  }
  if (quote) out += '"';
}

std::string xml_text(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    CodePoint p;
    std::size_t n = step(text, i, &p);
    char32_t c = p.value;
    if (c == '&' || c == '<' || c == '>' || c == '"')
      out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : "&quot;";
    else if (!p.length || c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF)
      out += "&#xFFFD;";
    else
      out.append(text, i, n);
    i += n;
  }
  return out;
}

void append_visible(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    CodePoint p;
    std::size_t n = step(text, i, &p);
    if (p.value == '\\')
      out += "\\\\";
    else if (p.value == '\t')
      out += "\\t";
    else if (!p.length || hidden(p.value))
      append_hex(out, text.substr(i, n));
    else
      out.append(text, i, n);
    i += n;
  }
}

std::string visible_text(std::string_view text) {
  std::string out;
  append_visible(out, text);
  return out;
}

}  // namespace beamcalc

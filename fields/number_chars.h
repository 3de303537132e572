// Character classes of the C locale, shared by every reader of numbers and lines: the <cctype>
// ones depend on the locale and take an int that a negative char would make undefined.
#pragma once

namespace fields {

inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A blank between words: a space or a tab.
inline bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// A letter of the basic Latin alphabet.
inline bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}

}  // namespace fields

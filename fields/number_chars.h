// Character classes shared by the number-token rules and the number-list scanner.
#pragma once

namespace fields {

inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

inline bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}

}  // namespace fields

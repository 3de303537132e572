#include "beamchart/number_text.h"

#include <charconv>

namespace beamchart {

namespace {

template <typename T>
std::string shortest(T x) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x);
  (void)ec;  // 64 characters hold any float or double
  return std::string(buffer, end);
}

}  // namespace

std::string number_text(float x) {
  return shortest(x);
}
std::string number_text(double x) {
  return shortest(x);
}

}  // namespace beamchart

// Process creation with the math library loaded, as the programs need it for cos, log10 and exp.
#include <cmath>

int main(int argc, char**) {
  return std::cos(static_cast<double>(argc)) > 2 ? 1 : 0;
}

// Numbers in the shortest decimal form that reads back to the same value.
#pragma once

#include <string>

namespace beamchart {

std::string number_text(float x);
std::string number_text(double x);

}  // namespace beamchart

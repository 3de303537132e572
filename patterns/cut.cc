#include "patterns/cut.h"

namespace patterns {

std::size_t peak_sample(const Cut& cut) {
  std::size_t peak = 0;
  for (std::size_t i = 1; i < cut.level_db.size(); ++i)
    if (cut.level_db[i] > cut.level_db[peak]) peak = i;
  return peak;
}

double step_after(const Cut& cut, std::size_t i) {
  const std::vector<float>& a = cut.angle_deg;
  if (i + 1 < a.size()) return static_cast<double>(a[i + 1]) - a[i];
  return static_cast<double>(a.front()) + 360.0 - a.back();
}

}  // namespace patterns

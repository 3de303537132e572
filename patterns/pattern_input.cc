#include "patterns/pattern_input.h"

#include <utility>

#include "patterns/grid_file.h"

namespace patterns {

bool read_pattern_input(std::string_view text, PatternInput* input, ReadError* error) {
  *input = {};
  if (is_nec_output(text)) {
    input->kind = InputKind::nec_output;
    NecOutput nec;
    if (!read_nec_output(text, &nec, error)) return false;
    input->spheres = std::move(nec.patterns);
    input->nec_figures = std::move(nec.figures);
    return true;
  }
  if (is_grid_file(text)) {
    input->kind = InputKind::grid;
    input->spheres.resize(1);
    return read_grid(text, &input->spheres[0], error);
  }
  input->kind = InputKind::cuts;
  return read_pattern(text, &input->cuts, error);
}

}  // namespace patterns

/*
 * Asks for input sets in an endless loop and writes one dipole-null directivity for each. The
 * report handle from the opening question goes to every later step, and the loop has no exit of
 * its own: the run ends inside a called step.
 */
#include "beamnull/calculator.h"

#include "calculators/steps.h"
#include "dialogue/input_set.h"
#include "models/passes.h"

using namespace dialogue;

namespace {

// The empty record after the result parts consecutive prompts by a blank line.
constexpr Item result[] = {text(" Pattern directivity:    "), field(7, 2), record_break()};

}  // namespace

void run_beamnull(const char* first_argument) {
  int report = calculators::report_question(" Widebeam w/ Dipole Null directivity from beamwidths",
                                            " Widebeam w/ dipole null directivity from beamwidths",
                                            first_argument);
  InputSet set;
  for (;;) {
    calculators::next_input_set(report, set);
    models::NullFigures f = models::null_figures(set.e_plane, set.h_plane, set.level);
    // Must come before the dereference below, as dipole_null is empty for a set that ends in a
    // math error.
    calculators::end_on_math_error(f.error);
    const float value[] = {*f.dipole_null};
    write_results(report, result, value);
  }
}

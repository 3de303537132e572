/*
 * Asks for input sets in an endless loop and writes up to three directivity estimates for each.
 * The models run in one call, and the figures that exist are written before its error is acted on,
 * so a late failure still leaves the earlier records.
 */
#include "beamtrio/calculator.h"

#include "calculators/steps.h"
#include "dialogue/input_set.h"
#include "models/passes.h"

using namespace dialogue;

namespace {

constexpr Item two_results[] = {text(" Cardiod pattern directivity:    "), field(7, 2),
                                record_break(), text(" Gaussian beam directivity:      "),
                                field(7, 2)};
constexpr Item cos_n_result[] = {text(" Cos**N pattern directivity:     "), field(7, 2)};

}  // namespace

void run_beamtrio(const char* first_argument) {
  int report =
      calculators::report_question(" Widebeam antenna directivity from beamwidths",
                                   " Widebeam directivity from beamwidths", first_argument);
  InputSet set;
  for (;;) {
    calculators::next_input_set(report, set);
    models::TrioFigures f = models::trio_figures(set.e_plane, set.h_plane, set.level);
    // A math error in the first step leaves no figure; one in the Cos**N step leaves two.
    if (f.cardioid) {
      // Checking cardioid covers gaussian as well, since both come from the first step. The order
      // must match the fields in two_results.
      const float both[] = {*f.cardioid, *f.gaussian};
      write_results(report, two_results, both);
    }
    if (f.cos_n) {
      const float one[] = {*f.cos_n};
      write_results(report, cos_n_result, one);
    }
    // Kept last: for -200, 100 and 3 dB the records 4.07 and 4.00 are written before the run ends.
    calculators::end_on_math_error(f.error);
  }
}

#include "beamnull/calculator.h"

#include "dialogue/guarded_math.h"
#include "dialogue/number_input.h"
#include "dialogue/record_output.h"
#include "dialogue/report_option.h"
#include "dialogue/run_frame.h"
#include "models/directivity.h"

using namespace dialogue;

namespace {

constexpr Item prompt[] = {text(" Enter E-, H-plane beamwidths, level (dB) (0 terminates) "),
                           stay_on_line()};
// The empty record after the result parts consecutive prompts by a blank line.
constexpr Item result[] = {text(" Pattern directivity:    "), field(7, 2), record_break()};

}  // namespace

void run_beamnull(const char* first_argument) {
  int report = report_question(" Widebeam w/ Dipole Null directivity from beamwidths",
                               " Widebeam w/ dipole null directivity from beamwidths",
                               first_argument);
  float e_plane = 0, h_plane = 0, level = 0;
  for (;;) {
    write_items(console_output, prompt);
    read_number_list({{&e_plane, &h_plane, &level}});
    if (models::ends_run(e_plane, h_plane, level)) run_stop();
    report_echo(report, e_plane, h_plane, level);

    models::Guard guard;
    float directivity = models::dipole_null(e_plane, h_plane, level, guard);
    const float value[] = {models::decibels(directivity, guard)};
    if (guard.failed()) report_math_error(guard.function, guard.kind);
    write_items(console_output, result, value);
    report_copy(report, result, value);
  }
}

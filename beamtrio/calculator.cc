#include "beamtrio/calculator.h"

#include "dialogue/number_input.h"
#include "dialogue/record_output.h"
#include "dialogue/report_option.h"
#include "dialogue/run_frame.h"
#include "models/directivity.h"

using namespace dialogue;

namespace {

constexpr Item prompt[] = {text(" Enter E-, H-plane beamwidths, level (dB) (0 terminates) "),
                           stay_on_line()};
constexpr Item two_results[] = {text(" Cardiod pattern directivity:    "), field(7, 2),
                                record_break(), text(" Gaussian beam directivity:      "),
                                field(7, 2)};
constexpr Item cos_n_result[] = {text(" Cos**N pattern directivity:     "), field(7, 2)};

void check(const models::Guard& guard) {
  if (guard.failed()) report_math_error(guard.function, guard.kind);
}

// Writes results to the console and the same records to the report.
void write_results(int report, std::span<const Item> items, std::span<const float> values) {
  write_items(console_output, items, values);
  report_copy(report, items, values);
}

}  // namespace

void run_beamtrio(const char* first_argument) {
  int report = report_question(" Widebeam antenna directivity from beamwidths",
                               " Widebeam directivity from beamwidths", first_argument);
  float e_plane = 0, h_plane = 0, level = 0;
  for (;;) {
    write_items(console_output, prompt);
    read_number_list({{&e_plane, &h_plane, &level}});
    if (models::ends_run(e_plane, h_plane, level)) run_stop();
    report_echo(report, e_plane, h_plane, level);

    models::Guard guard;
    float gaussian = models::gaussian_beam(e_plane, h_plane, level, guard);
    float cardioid = models::cardioid(e_plane, h_plane, level, guard);
    const float both[] = {models::decibels(cardioid, guard), models::decibels(gaussian, guard)};
    check(guard);
    write_results(report, two_results, both);

    if (!models::cos_n_applies(e_plane, h_plane)) continue;
    float cos_n = models::cos_n(e_plane, h_plane, level, guard);
    const float one[] = {models::decibels(cos_n, guard)};
    check(guard);
    write_results(report, cos_n_result, one);
  }
}

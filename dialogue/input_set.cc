#include "dialogue/input_set.h"

#include "dialogue/console_input.h"
#include "dialogue/guarded_math.h"
#include "dialogue/report_option.h"
#include "dialogue/run_frame.h"

namespace dialogue {

bool ends_run(const InputSet& set) {
  return static_cast<double>(set.e_plane) * static_cast<double>(set.h_plane) *
             static_cast<double>(set.level) ==
         0.0;
}

void next_input_set(int report, InputSet& set) {
  static constexpr Item prompt[] = {
      text(" Enter E-, H-plane beamwidths, level (dB) (0 terminates) "), stay_on_line()};
  write_items(console_output, prompt);
  read_number_list({{&set.e_plane, &set.h_plane, &set.level}});
  if (ends_run(set)) run_stop();
  report_echo(report, set.e_plane, set.h_plane, set.level);
}

void write_results(int report, std::span<const Item> items, std::span<const float> values) {
  write_items(console_output, items, values);
  report_copy(report, items, values);
}

void end_on_math_error(const models::MathError& error) {
  if (error.failed()) report_math_error(error.function, error.kind);
}

}  // namespace dialogue

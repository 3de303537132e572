/*
 * Carries an input set from prompt to echo. The stop test stands between read and echo, so a set
 * that ends the run is not echoed into the report.
 */
#include "dialogue/input_set.h"

#include "dialogue/console_input.h"
#include "dialogue/report_option.h"
#include "dialogue/run_frame.h"

namespace dialogue {

bool ends_run(const InputSet& set) {
  // In float, three values of 1e-30 would underflow to zero and stop the run; in double their
  // product is about 1e-90.
  return static_cast<double>(set.e_plane) * static_cast<double>(set.h_plane) *
             static_cast<double>(set.level) ==
         0.0;
}

void next_input_set(int report, std::span<const Item> prompt, std::span<const Item> echo,
                    InputSet& set) {
  write_items(console_output, prompt);
  read_number_list({{&set.e_plane, &set.h_plane, &set.level}});
  if (ends_run(set)) run_stop();
  const float values[] = {set.e_plane, set.h_plane, set.level};
  report_copy(report, echo, values);
}

void write_results(int report, std::span<const Item> items, std::span<const float> values) {
  write_items(console_output, items, values);
  report_copy(report, items, values);
}

}  // namespace dialogue

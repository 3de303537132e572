// What both calculators do with each input set around their own pass: prompt, read, stop, echo,
// and the result records to the console and the report.
#pragma once

#include <span>

#include "dialogue/record_output.h"

namespace dialogue {

// The three values of one input set as read.
struct InputSet {
  float e_plane = 0;
  float h_plane = 0;
  float level = 0;
};

// True when the product of the three values, in double precision, is exactly zero.
bool ends_run(const InputSet& set);

// Writes prompt and reads the next set into set, whose values a list may keep; a zero product
// stops the run, any other set is echoed into the report by echo, whose fields take the three
// values.
void next_input_set(int report, std::span<const Item> prompt, std::span<const Item> echo,
                    InputSet& set);

// Writes result records to the console and the same records to the report.
void write_results(int report, std::span<const Item> items, std::span<const float> values);

}  // namespace dialogue

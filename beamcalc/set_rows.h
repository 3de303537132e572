// The rows of the estimates for input sets, as every output format has them.
#pragma once

#include <span>
#include <string>

#include "beamcalc/row_writer.h"
#include "models/estimate.h"

namespace beamcalc {

// The columns of a set's row: the set, then its figures.
extern const std::span<const Column> set_columns;

// The set's row appended to out, so that a caller that reuses out makes no allocation per row.
void append_set_row(Output& output, const models::Set& set, const models::Estimates& estimates,
                    std::string& out);

// The same row, LF ended.
std::string set_row_text(Output& output, const models::Set& set,
                         const models::Estimates& estimates);

}  // namespace beamcalc

// The traceback block that follows severe reports and math error reports.
#pragma once

namespace dialogue {

// Appends the traceback block (header line and one row per active frame, innermost first, at
// most 20) to out, which holds used bytes of room; returns the new used count.
int append_traceback(char* out, int used, int room);

}  // namespace dialogue

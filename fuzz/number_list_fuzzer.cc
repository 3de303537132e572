// Number list reads over arbitrary bytes, as redirected input delivers them: every read ends with
// success or one of the read's error numbers, takes at least one line, and leaves in its targets
// only values that the fixed-point fields write within their widths.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "dialogue/error_number.h"
#include "dialogue/number_input.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reader_input.h"

namespace {

bool is_read_error(int err) {
  // A failed read (39) cannot happen on a memory file.
  using namespace dialogue;
  return err == record_too_long || err == end_of_file || err == list_syntax ||
         err == conversion_error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ReaderInput in(data, size);
  float e_plane = 0, h_plane = 0, level = 0;
  float* const targets[] = {&e_plane, &h_plane, &level};
  const std::size_t lines = static_cast<std::size_t>(std::count(data, data + size, '\n'));
  std::size_t reads = 0;
  for (;;) {
    int err = dialogue::scan_number_list(in.reader, targets);
    if (err != 0) {
      fuzz::check(is_read_error(err), "a failed read is error 22, 24, 59 or 64",
                  std::to_string(err));
      break;
    }
    ++reads;
    fuzz::check(reads <= lines, "each read takes at least one line of its own");
    for (float* target : targets) {
      fuzz::check(std::isfinite(*target), "a target holds a finite value");
      // The echo record's fields.
      fuzz::check_field(*target, 8, 2);
      fuzz::check_field(*target, 7, 2);
    }
  }
  return 0;
}

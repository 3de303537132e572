// format_fixed over every float bit pattern, width and number of decimals: exactly w characters,
// and the digits of printf's exact formatting.
#include <bit>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Bytes 0-3: the float's bits; byte 4: the width; byte 5: the decimals. Missing bytes are 0.
  std::uint8_t bytes[6] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  std::uint32_t bits =
      static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
      static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  float x = std::bit_cast<float>(bits);
  int w = bytes[4] % 136;  // wide enough for the largest float with 80 decimals and a sign
  int d = bytes[5] % 81;
  fuzz::check_field(x, w, d);
  // The fields the programs write.
  fuzz::check_field(x, 7, 2);
  fuzz::check_field(x, 8, 2);
  return 0;
}

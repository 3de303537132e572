// Text as each output takes it: whatever bytes a file, a file name or an argument holds comes out
// as valid UTF-8, and in messages and the table with nothing that a terminal would act on or hide.
// One routine per output, used by every command and by the page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace beamcalc {

// A code point read from UTF-8 and the bytes it took (1 to 4); length 0 when the first byte
// begins no valid sequence: a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate or a value beyond U+10FFFF.
struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;
};

// The code point at the start of s, which must not be empty.
CodePoint next_code_point(std::string_view s);

// text as a JSON string, quotes included: '"' and '\' escaped with a backslash, code points
// below U+0020 as \u00xx, and U+FFFD for each byte that is not valid UTF-8.
void append_json_string(std::string& out, std::string_view text);

// text (which must not lie in out) as one CSV cell: U+FFFD for each byte that is not valid
// UTF-8, and quoted as RFC 4180 has it when it holds a comma, a quote, CR or LF.
void append_csv_cell(std::string& out, std::string_view text);

// The same for a cell already written at the end of out from out[from], for rows built in place.
void finish_csv_cell(std::string& out, std::size_t from);

// text as XML character data: & < > " escaped, and U+FFFD for every byte or code point that XML
// does not allow or that is not valid UTF-8, and for tab, LF, CR and DEL too, so that a title
// stays one line.
std::string xml_text(std::string_view text);

// text as messages and the table show it: \t for a tab, \\ for a backslash, and \xhh for each
// byte of a control code (below U+0020, DEL, U+0080 to U+009F), of a byte order mark (U+FEFF) and
// of what is not valid UTF-8; everything else as it is.
void append_visible(std::string& out, std::string_view text);
std::string visible_text(std::string_view text);

}  // namespace beamcalc

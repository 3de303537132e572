#include "dialogue/number_input.h"

#include <cstdint>
#include <string_view>

#include "dialogue/error_number.h"
#include "fields/number_chars.h"
#include "fields/number_token.h"

namespace dialogue {

namespace {

constexpr std::size_t max_quoted = 2049;

// What the scan found for one target.
struct Value {
  enum class Kind { number, null, slash } kind = Kind::null;
  float number = 0;
  int repeat = 1;  // targets that take it, this one included
};

// The state of one number list read.
struct Scan {
  LineReader& reader;
  std::string_view line;
  std::size_t pos = 0;
  bool new_line = false;   // a line was read since the last target was dealt with
  bool separator = false;  // a separator comma was taken for the current target
};

using fields::is_blank;
bool ends_token(char c) {
  return is_blank(c) || c == ',' || c == '/' || c == ')';
}
bool is_logical_letter(char c) {
  return c == 'T' || c == 't' || c == 'F' || c == 'f';
}
bool is_number_char(char c) {
  return fields::is_digit(c) || c == '+' || c == '-' || c == '.' || fields::is_exponent_letter(c);
}

bool at_end(const Scan& s) {
  return s.pos >= s.line.size();
}
char here(const Scan& s) {
  return s.line[s.pos];
}

int next_line(Scan& s) {
  if (int err = read_line(s.reader, &s.line)) return err;
  s.pos = 0;
  s.new_line = true;
  return 0;
}

// Passes over blanks, tabs and line ends; stops at the next other character.
int skip_space(Scan& s) {
  for (;;) {
    while (!at_end(s) && is_blank(here(s))) ++s.pos;
    if (!at_end(s)) return 0;
    if (int err = next_line(s)) return err;
  }
}

bool comma_before(const Scan& s) {
  for (std::size_t i = s.pos; i-- > 0;) {
    if (!is_blank(s.line[i])) return s.line[i] == ',';
  }
  return false;
}

// Takes a token up to a delimiter; with stop_at_star it also ends after a '*'.
std::string_view take_token(Scan& s, bool stop_at_star, bool* star) {
  std::size_t start = s.pos;
  *star = false;
  while (!at_end(s) && !ends_token(here(s))) {
    if (stop_at_star && here(s) == '*') {
      *star = true;
      ++s.pos;
      return s.line.substr(start, s.pos - 1 - start);
    }
    ++s.pos;
  }
  return s.line.substr(start, s.pos - start);
}

// A token's characters, then its value; a failure as the number list reports it.
int convert(std::string_view token, float* value) {
  if (fields::check_number_token(token) != fields::TokenStatus::ok) return list_syntax;
  if (fields::convert_number_token(token, value) != fields::TokenStatus::ok)
    return conversion_error;
  return 0;
}

// A repeat count: optional sign and decimal digits within the 32-bit range.
int repeat_count(std::string_view digits, int* count) {
  if (digits.empty()) return list_syntax;
  for (char c : digits)
    if (!is_number_char(c)) return list_syntax;
  std::size_t i = digits[0] == '+' || digits[0] == '-' ? 1 : 0;
  if (i == digits.size()) return conversion_error;
  std::int64_t n = 0;
  for (; i < digits.size(); ++i) {
    if (!fields::is_digit(digits[i])) return conversion_error;
    n = n * 10 + (digits[i] - '0');
    if (n > 2147483648LL) return conversion_error;
  }
  if (digits[0] == '-') n = -n;
  if (n > INT32_MAX) return conversion_error;
  *count = n < 1 ? 1 : static_cast<int>(n);
  return 0;
}

int quoted_text(Scan& s) {
  char quote = here(s);
  ++s.pos;
  std::size_t length = 0;
  for (;;) {
    if (at_end(s)) {
      // The text goes on over the line end, which adds nothing to it.
      if (int err = next_line(s)) return err;
      continue;
    }
    char c = here(s);
    ++s.pos;
    if (c == quote) {
      if (at_end(s) || here(s) != quote) break;
      ++s.pos;
    }
    if (++length > max_quoted) return list_syntax;
  }
  return conversion_error;  // text is no number
}

// The second half of a pair: ',' [sign] digits ['.' digits] [letter digits] ')'.
int pair_tail(Scan& s) {
  auto take = [&](char c) {
    if (at_end(s) || here(s) != c) return false;
    ++s.pos;
    return true;
  };
  auto digits = [&]() {
    std::size_t start = s.pos;
    while (!at_end(s) && fields::is_digit(here(s))) ++s.pos;
    return s.pos - start;
  };
  if (!take(',')) return list_syntax;
  if (!take('+')) take('-');
  if (digits() == 0) return list_syntax;
  if (take('.')) digits();
  if (!at_end(s) && fields::is_exponent_letter(here(s))) {
    ++s.pos;
    digits();
  }
  return take(')') ? 0 : list_syntax;
}

int pair_form(Scan& s, Value& v) {
  ++s.pos;
  if (int err = skip_space(s)) return err;
  char c = here(s);
  bool logical = is_logical_letter(c) ||
                 (c == '.' && s.pos + 1 < s.line.size() && is_logical_letter(s.line[s.pos + 1]));
  if (c == '(' || c == ')' || c == ',' || c == '/' || c == '\'' || c == '"' || logical)
    return list_syntax;
  bool star = false;
  std::string_view token = take_token(s, true, &star);
  if (star) return list_syntax;
  if (int err = convert(token, &v.number)) return err;
  v.kind = Value::Kind::number;
  if (int err = skip_space(s)) return err;
  return pair_tail(s);
}

int dispatch(Scan& s, Value& v, bool in_repeat);

int repeat_form(Scan& s, Value& v, std::string_view count, bool in_repeat) {
  if (in_repeat) return list_syntax;
  int r = 1;
  if (int err = repeat_count(count, &r)) return err;
  if (at_end(s) || is_blank(here(s)) || here(s) == ',') {
    if (!at_end(s)) ++s.pos;
    v.kind = Value::Kind::null;
  } else if (int err = dispatch(s, v, true)) {
    return err;
  }
  v.repeat = r;
  return 0;
}

// Decides by the character at the position what the value is, and takes it.
int dispatch(Scan& s, Value& v, bool in_repeat) {
  char c = here(s);
  if (c == '/') {
    ++s.pos;
    v.kind = Value::Kind::slash;
    return 0;
  }
  if (c == '\'' || c == '"') return quoted_text(s);
  if (c == '(') return pair_form(s, v);
  if (c == ')') return list_syntax;
  bool star = false;
  if (is_logical_letter(c) ||
      (c == '.' && s.pos + 1 < s.line.size() && is_logical_letter(s.line[s.pos + 1]))) {
    std::string_view token = take_token(s, false, &star);
    char letter = token[0] == '.' ? token[1] : token[0];
    v.kind = Value::Kind::number;
    v.number = letter == 'T' || letter == 't' ? -1.0f : 0.0f;
    return 0;
  }
  std::string_view token = take_token(s, true, &star);
  if (star) return repeat_form(s, v, token, in_repeat);
  v.kind = Value::Kind::number;
  return convert(token, &v.number);
}

int next_value(Scan& s, Value& v) {
  for (;;) {
    if (int err = skip_space(s)) return err;
    if (here(s) != ',') return dispatch(s, v, false);
    bool after_comma = comma_before(s);
    ++s.pos;
    if (s.new_line) {
      s.new_line = false;
      return 0;  // a comma opening a line is a null value
    }
    if (s.separator || after_comma) return 0;
    s.separator = true;
  }
}

}  // namespace

int scan_number_list(LineReader& reader, std::span<float* const> targets) {
  Scan s{reader, {}};
  if (int err = next_line(s)) return err;
  bool slash = false;
  int repeat = 0;
  Value repeated;
  for (float* target : targets) {
    if (slash) {
      // the target keeps its value
    } else if (repeat > 0) {
      --repeat;
      if (repeated.kind == Value::Kind::number) *target = repeated.number;
    } else {
      s.separator = false;
      Value v;
      if (int err = next_value(s, v)) return err;
      if (v.kind == Value::Kind::number) *target = v.number;
      if (v.kind == Value::Kind::slash) slash = true;
      repeat = v.repeat - 1;
      repeated = v;
    }
    s.new_line = false;
  }
  return 0;
}

}  // namespace dialogue

// What beamtrio shows on standard output, built from its fixed texts, for the end-to-end tests.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "input_kinds.h"

namespace e2e {

inline void PrintTo(input_kind kind, std::ostream* os) {
  *os << (kind == input_kind::pty ? "pty" : "pipe");
}

}  // namespace e2e

namespace e2e::beamtrio {

inline const std::string program = BEAMTRIO_PATH;

inline const std::string title = "Widebeam antenna directivity from beamwidths";
inline const std::string question = "Generate output file? ";
inline const std::string prompt = "Enter E-, H-plane beamwidths, level (dB) (0 terminates) ";
inline const std::string stop_text = "Stop - Program terminated.";

// The three estimates of one input set as the 7-character fields show them; an empty cos_n
// means no Cos**N record.
struct estimates {
  std::string cardioid;
  std::string gaussian;
  std::string cos_n;
};

// How a run ends after its input sets.
enum class ending {
  stop,           // a zero input set at the next prompt
  at_question,    // while the report question waits for its answer (no input sets)
  at_prompt,      // at the next prompt: while reading it, or in the models before any record
  after_records,  // right after the last records written, before the next prompt
};

inline std::string result_records(const estimates& e) {
  std::string text = "Cardiod pattern directivity:    " + e.cardioid + "\r";
  text += "\nGaussian beam directivity:      " + e.gaussian + "\r";
  if (!e.cos_n.empty()) text += "\nCos**N pattern directivity:     " + e.cos_n + "\r";
  return text;
}

// Standard output of a run that answers the report question with no, then enters `passes`.
// On the console each read shows the held prompt, and the operator's Enter ends its line. With
// redirected input the held prompts stay held, so they open the next record, each with its
// leading blank, the first one's consumed as the line control after the owed line feed.
inline std::string transcript(input_kind kind, const std::vector<estimates>& passes, ending end) {
  const bool console = kind == input_kind::pty;
  std::string out = title + "\r";
  if (end == ending::at_question) return out + (console ? "\n" + question : "\n");
  if (console) out += "\n" + question;
  std::string held = " " + question + " " + prompt;
  for (size_t i = 0; i < passes.size(); ++i) {
    if (console) {
      out += (i == 0 ? "" : "\n") + prompt + result_records(passes[i]);
    } else {
      out += "\n" + held.substr(1) + " " + result_records(passes[i]);
    }
    held = " " + prompt;
  }
  switch (end) {
    case ending::stop:
      if (console) return out + (passes.empty() ? "" : "\n") + prompt + stop_text + "\r\n";
      return out + "\n" + held.substr(1) + " " + stop_text + "\r\n";
    case ending::at_prompt:
      if (console) return out + (passes.empty() ? "" : "\n") + prompt;
      return out + "\n";
    case ending::after_records:
    case ending::at_question:
      break;
  }
  return out + "\n";
}

// Runs beamtrio with `lines` after the answer n to the report question.
inline run_result run_with_answer_no(input_kind kind, const std::string& lines) {
  run_options options;
  options.stdin_kind = kind;
  options.input = "n\n" + lines;
  return run(program, options);
}

// Worked values, and values that exercise the models' edges.
inline const estimates e90_90_3{"   7.29", "   7.09", "   7.77"};
inline const estimates e60_60_10{"  15.34", "  15.36", "  15.32"};
inline const estimates e120_150_10{"   8.56", "   8.68", "   8.23"};
inline const estimates e180_180_10{"   6.36", "   6.51", ""};
inline const estimates e200_90_3{"   4.27", "   4.20", ""};
inline const estimates e360_360_3{"   0.08", "-260.84", ""};
inline const estimates e60_60_3{"  10.40", "  10.20", "  10.65"};

}  // namespace e2e::beamtrio

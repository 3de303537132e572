// What beamnull shows on standard output and keeps in its report file, built from its fixed
// texts, for the end-to-end tests.
#pragma once

#include <string>
#include <vector>

#include "harness.h"

namespace e2e::beamnull {

inline const std::string program = BEAMNULL_PATH;

inline const std::string title = "Widebeam w/ Dipole Null directivity from beamwidths";
inline const std::string question = "Generate output file? ";
inline const std::string name_question = "Enter file ";
inline const std::string prompt = "Enter E-, H-plane beamwidths, level (dB) (0 terminates) ";
inline const std::string result_label = "Pattern directivity:    ";
inline const std::string stop_text = "Stop - Program terminated.";
inline const std::string blank_name_prompt =
    "File name missing or blank - please enter file name\r\nUNIT 66? ";

// How a run ends after its input sets.
enum class ending {
  stop,       // a zero input set at the next prompt
  at_prompt,  // at the next prompt: in its read, or in the model before the result record
};

// The answer to the report question and what is written straight to standard output while the
// name is taken (the blank-name prompts).
struct opening {
  bool yes = false;
  std::string straight;
};

// Standard output of a run: the report question answered, then one result record (and its
// empty record) per field of `results`. On the console each read shows the held prompt and the
// operator's Enter ends its line. With redirected input the held prompts stay held and open the
// next record, each with its leading blank, the first one's taken as the line control after the
// owed line feed.
inline std::string transcript(input_kind kind, const opening& start,
                              const std::vector<std::string>& results, ending end) {
  const bool console = kind == input_kind::pty;
  std::string out = title + "\r";
  if (console) out += "\n" + question + (start.yes ? name_question : "");
  out += start.straight;
  std::string held = console ? "" : " " + question + (start.yes ? " " + name_question : "");
  for (size_t i = 0; i < results.size(); ++i) {
    const std::string record = held + " " + prompt + " " + result_label + results[i];
    out += console ? (i == 0 ? "" : "\n") + prompt + result_label + results[i] + "\r"
                   : "\n" + record.substr(1) + "\r";
    out += "\n\r";  // the empty record after each result
    held = "";
  }
  if (console) {
    out += (results.empty() ? "" : "\n") + prompt;
    return end == ending::stop ? out + stop_text + "\r\n" : out;
  }
  if (end == ending::at_prompt) return out + "\n";  // the prompt is dropped, the LF still owed
  return out + "\n" + (held + " " + prompt).substr(1) + " " + stop_text + "\r\n";
}

inline std::string transcript(input_kind kind, const std::vector<std::string>& results,
                              ending end = ending::stop) {
  return transcript(kind, opening{}, results, end);
}

// The report file: its header, then per input set the echo record and the result records.
inline const std::string report_header =
    "\r\n Widebeam w/ dipole null directivity from beamwidths\r\n\r\n"
    " Supplement to Quellmark by Dorvenne\r\n\r\n";

// Fields as written: the beamwidths 8 wide, the level 7 wide.
inline std::string echo_record(const std::string& e_plane, const std::string& h_plane,
                               const std::string& level) {
  return " E-, H-plane beamwidths: " + e_plane + h_plane + " Level (dB): " + level + "\r\n";
}

inline std::string result_copy(const std::string& field) {
  return " " + result_label + field + "\r\n\r\n";
}

}  // namespace e2e::beamnull

// The report option end to end: the yes/no reply, the file name and its fallbacks, the devices,
// and the bytes of the report file at every kind of end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "beamnull_console.h"
#include "failure_report.h"
#include "harness.h"
#include "input_kinds.h"
#include "strace.h"

namespace e2e::beamnull {
namespace {

// beamnull's report after the single input set 90 90 3.
const std::string one_set_report =
    report_header + echo_record("   90.00", "   90.00", "   3.00") + result_copy("   5.80");

// Runs in dir with the typed input: every relative report name lands in dir.
class report_run : public ::testing::TestWithParam<input_kind> {
 protected:
  run_result run_in(const temp_dir& where, const std::string& input,
                    std::vector<std::string> args = {}, const std::string& binary = program) {
    run_options options;
    options.stdin_kind = GetParam();
    options.input = input;
    options.args = std::move(args);
    options.cwd = where.path;
    return run(binary, options);
  }
  run_result run_typed(const std::string& input, std::vector<std::string> args = {},
                       const std::string& binary = program) {
    return run_in(dir, input, std::move(args), binary);
  }
  bool console() const { return GetParam() == input_kind::pty; }

  // Standard output of a run that ends while the reply is read.
  std::string ended_at_reply() const { return title + "\r" + (console() ? "\n" + question : "\n"); }
  // Standard output of a run that ends while the name is taken or the file opened.
  std::string ended_at_name(const std::string& straight = "") const {
    return title + "\r" +
           (console() ? "\n" + question + name_question + straight : straight + "\n");
  }

  temp_dir dir;
};

// ---- The reply to the report question

struct reply_case {
  std::string reply;
  bool yes;
};

const reply_case reply_cases[] = {
    {"n", false},
    {"no", false},
    {"", false},
    {"   ", false},
    {"1", false},
    {"ok", false},
    {"Not sure", false},               // the N comes first
    {"oui", false},                    // none of o, u, i counts
    {"12345678901234567890y", false},  // a y at position 21 is never seen
    {"yes", true},
    {"Y", true},
    {"  y", true},
    {"si", true},
    {"da", true},
    {"ja", true},
    {"okay", true},            // the scan reaches the y
    {"absolutely not", true},  // its s comes before the n
    {"yes\r", true},           // CR LF ends a line like LF
    // Ctrl-Z with other characters is an ordinary line.
    {"\032yes", true},
    {"\032 ok", false},
};

using ReportReply = report_run;

TEST_P(ReportReply, OnlyYesAsksForTheFile) {
  for (const reply_case& c : reply_cases) {
    SCOPED_TRACE(visible(c.reply));
    temp_dir dir;  // each case in an empty directory
    // A wrong "no" would read the name as numbers (error 59); a wrong "yes" would take the
    // zero line as the name and then meet the end of input (error 24).
    run_result r = run_in(dir, c.reply + "\n" + (c.yes ? "rep.txt\n" : "") + "0 0 0\n");
    EXPECT_EQ(status_text(r), "exit 0");
    EXPECT_EQ(visible(r.out),
              visible(transcript(GetParam(), opening{c.yes, ""}, {}, ending::stop)));
    EXPECT_EQ(visible(r.err), "");
    if (c.yes) {
      EXPECT_EQ(entries(dir), std::vector<std::string>{"rep.txt"});
      EXPECT_EQ(visible(read_file(dir.file("rep.txt"))), visible(report_header));
    } else {
      EXPECT_EQ(entries(dir), std::vector<std::string>{});
    }
  }
}

// End of input where the reply or the name is read: error 24 on console input.
TEST_P(ReportReply, EndOfInputAtTheReplyOrTheName) {
  struct {
    std::string input;
    bool at_name;
  } cases[] = {
      {"", false}, {"\x1a\n", false}, {"\x1a\r\n", false}, {"y\n", true}, {"y\n\x1a\n", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(visible(c.input));
    run_result r = run_typed(c.input);
    EXPECT_EQ(status_text(r), "exit 24");
    EXPECT_EQ(visible(r.out), visible(c.at_name ? ended_at_name() : ended_at_reply()));
    EXPECT_TRUE(is_severe_report(
        r.err, {"dialogue: severe (24): end-of-file during read, unit 5, file CONIN$"}));
    EXPECT_EQ(entries(dir), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(, ReportReply, both_kinds, kind_test_name);

// ---- The file name

const std::string name70 = std::string(66, 'r') + ".txt";

struct name_case {
  std::string line;
  std::string file;
};

const name_case name_cases[] = {
    {"   run1.txt  ", "run1.txt"},
    {"my report.txt", "my report.txt"},
    {"run1.txt\r", "run1.txt"},
    {"\trun1.txt", "\trun1.txt"},  // only blanks are trimmed
    {name70, name70},
    {name70 + "-cut.txt", name70},
};

using ReportName = report_run;

TEST_P(ReportName, NameLineNamesTheFile) {
  for (const name_case& c : name_cases) {
    SCOPED_TRACE(visible(c.line));
    temp_dir dir;
    // An argument is only a fallback for a blank name.
    run_result r = run_in(dir, "yes\n" + c.line + "\n0 0 0\n", {"argument.txt"});
    EXPECT_EQ(status_text(r), "exit 0");
    EXPECT_EQ(visible(r.out), visible(transcript(GetParam(), opening{true, ""}, {}, ending::stop)));
    EXPECT_EQ(entries(dir), std::vector<std::string>{c.file});
    EXPECT_EQ(visible(read_file(dir.file(c.file))), visible(report_header));
  }
}

// The rest of a long name line is dropped: the zeros there must not end the run.
TEST_P(ReportName, NumberListStartsOnTheLineAfterALongName) {
  run_result r = run_typed("y\n" + name70 + " 0 0 0\n90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out),
            visible(transcript(GetParam(), opening{true, ""}, {"   5.80"}, ending::stop)));
  EXPECT_EQ(entries(dir), std::vector<std::string>{name70});
  EXPECT_EQ(visible(read_file(dir.file(name70))), visible(one_set_report));
}

TEST_P(ReportName, BlankNameTakesTheFirstArgument) {
  run_result r = run_typed("y\n   \n0 0 0\n", {"  run2.txt  ", "second.txt"});
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(transcript(GetParam(), opening{true, ""}, {}, ending::stop)));
  EXPECT_EQ(entries(dir), std::vector<std::string>{"run2.txt"});
  EXPECT_EQ(visible(read_file(dir.file("run2.txt"))), visible(report_header));
}

// Without a usable argument the prompt is written straight to standard output, outside the
// console line state, and repeated for every blank answer.
TEST_P(ReportName, BlankNameWithoutArgumentAsksUntilANameComes) {
  struct {
    std::vector<std::string> args;
    std::string answers;
    int prompts;
  } cases[] = {{{}, "  out.txt \n", 1}, {{}, "   \n\n  out.txt \n", 3}, {{"   "}, "out.txt\n", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(visible(c.answers));
    temp_dir dir;
    run_result r = run_in(dir, "y\n\n" + c.answers + "0 0 0\n", c.args);
    std::string prompts;
    for (int i = 0; i < c.prompts; ++i) prompts += blank_name_prompt;
    EXPECT_EQ(status_text(r), "exit 0");
    EXPECT_EQ(visible(r.out),
              visible(transcript(GetParam(), opening{true, prompts}, {}, ending::stop)));
    EXPECT_EQ(entries(dir), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(visible(read_file(dir.file("out.txt"))), visible(report_header));
  }
}

TEST_P(ReportName, EndOfInputAtTheBlankNamePrompt) {
  for (const std::string& rest : {std::string(""), std::string("  \n"), std::string("\x1a\n")}) {
    SCOPED_TRACE(visible(rest));
    run_result r = run_typed("y\n\n" + rest);
    std::string prompts = blank_name_prompt + (rest == "  \n" ? blank_name_prompt : "");
    EXPECT_EQ(status_text(r), "exit 24");
    EXPECT_EQ(visible(r.out), visible(ended_at_name(prompts)));
    EXPECT_TRUE(is_severe_report(
        r.err, {"dialogue: severe (24): end-of-file during read, unit 66, file \"Unknown\""}));
    EXPECT_EQ(entries(dir), std::vector<std::string>{});
  }
}

TEST_P(ReportName, NameOver256CharactersIsMalformed) {
  const std::string name(257, 'n');
  run_result r = run_typed("y\n\n0 0 0\n", {name});
  EXPECT_EQ(status_text(r), "exit 43");
  EXPECT_EQ(visible(r.out), visible(ended_at_name()));
  EXPECT_TRUE(is_severe_report(
      r.err, {"dialogue: severe (43): file name specification error, unit 66, file " + name}));
  EXPECT_EQ(entries(dir), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(, ReportName, both_kinds, kind_test_name);

// ---- The report file's contents

using ReportFile = report_run;

TEST_P(ReportFile, HeaderOnlyAfterAZeroAtTheFirstPrompt) {
  run_result trio = run_typed("y\ntrio.txt\n0 0 0\n", {}, BEAMTRIO_PATH);
  run_result null = run_typed("y\nnull.txt\n0 0 0\n");
  EXPECT_EQ(status_text(trio), "exit 0");
  EXPECT_EQ(status_text(null), "exit 0");
  const std::string trio_report = read_file(dir.file("trio.txt"));
  EXPECT_EQ(visible(trio_report), visible("\r\n Widebeam directivity from beamwidths\r\n\r\n"
                                          " Supplement to Quellmark by Dorvenne\r\n\r\n"));
  EXPECT_EQ(trio_report.size(), 83u);
  const std::string null_report = read_file(dir.file("null.txt"));
  EXPECT_EQ(visible(null_report),
            visible("\r\n Widebeam w/ dipole null directivity from beamwidths\r\n\r\n"
                    " Supplement to Quellmark by Dorvenne\r\n\r\n"));
  EXPECT_EQ(null_report.size(), 98u);
}

TEST_P(ReportFile, BeamtrioInputSetWithAllThreeModels) {
  run_result r = run_typed("y\ntrio.txt\n90 90 3\n0 0 0\n", {}, BEAMTRIO_PATH);
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(read_file(dir.file("trio.txt"))),
            visible("\r\n Widebeam directivity from beamwidths\r\n\r\n"
                    " Supplement to Quellmark by Dorvenne\r\n\r\n"
                    " E-, H-plane beamwidths:    90.00   90.00 Level (dB):    3.00\r\n"
                    " Cardiod pattern directivity:       7.29\r\n"
                    " Gaussian beam directivity:         7.09\r\n"
                    " Cos**N pattern directivity:        7.77\r\n"));
}

// The file gets the records that reach the console: no Cos**N record for a beamwidth of 200.
TEST_P(ReportFile, BeamtrioInputSetWithoutCosN) {
  run_result r = run_typed("y\ntrio.txt\n200 90 3\n0 0 0\n", {}, BEAMTRIO_PATH);
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(read_file(dir.file("trio.txt"))),
            visible("\r\n Widebeam directivity from beamwidths\r\n\r\n"
                    " Supplement to Quellmark by Dorvenne\r\n\r\n"
                    " E-, H-plane beamwidths:   200.00   90.00 Level (dB):    3.00\r\n"
                    " Cardiod pattern directivity:       4.27\r\n"
                    " Gaussian beam directivity:         4.20\r\n"));
}

TEST_P(ReportFile, BeamnullInputSetsWithTheirEmptyRecords) {
  run_result r = run_typed("y\nnull.txt\n90 90 -3\n60,60,10\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out), visible(transcript(GetParam(), opening{true, ""},
                                               {"   5.80", "  15.34"}, ending::stop)));
  // The echo keeps the sign of the level; the stop record stays on the console.
  EXPECT_EQ(visible(read_file(dir.file("null.txt"))),
            visible("\r\n Widebeam w/ dipole null directivity from beamwidths\r\n\r\n"
                    " Supplement to Quellmark by Dorvenne\r\n\r\n"
                    " E-, H-plane beamwidths:    90.00   90.00 Level (dB):   -3.00\r\n"
                    " Pattern directivity:       5.80\r\n"
                    "\r\n"
                    " E-, H-plane beamwidths:    60.00   60.00 Level (dB):   10.00\r\n"
                    " Pattern directivity:      15.34\r\n"
                    "\r\n"));
}

TEST_P(ReportFile, ExistingLongerFileIsCutToTheNewReport) {
  write_file(dir.file("old.txt"), std::string(5000, 'x') + "\n");
  run_result r = run_typed("y\nold.txt\n90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(read_file(dir.file("old.txt"))), visible(one_set_report));
}

TEST_P(ReportFile, MissingDirectoryIsFileNotFound) {
  run_result r = run_typed("y\nnowhere/rep.txt\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 90");
  EXPECT_EQ(visible(r.out), visible(ended_at_name()));
  EXPECT_TRUE(is_severe_report(r.err, {"dialogue: severe (602): file not found"}));
  EXPECT_EQ(entries(dir), std::vector<std::string>{});
}

TEST_P(ReportFile, DirectoryIsAccessNotAllowed) {
  ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
  run_result r = run_typed("y\nsub\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 88");
  EXPECT_EQ(visible(r.out), visible(ended_at_name()));
  EXPECT_TRUE(is_severe_report(r.err, {"dialogue: severe (600): access not allowed"}));
  EXPECT_EQ(entries(dir), std::vector<std::string>{"sub"});
}

TEST_P(ReportFile, FullDeviceFailsTheFirstHeaderRecord) {
  run_result r = run_typed("y\n/dev/full\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 38");
  EXPECT_EQ(visible(r.out), visible(ended_at_name()));
  EXPECT_TRUE(is_severe_report(r.err, {"dialogue: No space left on device",
                                       "dialogue: severe (38): error during write, unit 66, "
                                       "file /dev/full"}));
}

// Root ignores permission bits: such cases run the program as nobody through setpriv, in a
// directory that nobody may enter.
class ReportUnprivileged : public report_run {
 protected:
  void SetUp() override {
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
    if (::geteuid() != 0) return;
    if (::access(setpriv.c_str(), X_OK) != 0) GTEST_SKIP() << setpriv << " is missing";
    run_result probe = run_typed("n\n0 0 0\n");
    if (status_text(probe) != "exit 0") {
      GTEST_SKIP() << "cannot run " << program << " as nobody (" << status_text(probe)
                   << "): " << probe.err;
    }
  }
  run_result run_typed(const std::string& input) {
    if (::geteuid() != 0) return report_run::run_typed(input);
    return report_run::run_typed(
        input, {"--reuid=65534", "--regid=65534", "--clear-groups", program}, setpriv);
  }
  const std::string setpriv = "/usr/bin/setpriv";
};

TEST_P(ReportUnprivileged, ReadOnlyFileIsLeftUnchanged) {
  const std::string before = "an older report\r\n";
  write_file(dir.file("ro.txt"), before);
  ASSERT_EQ(::chmod(dir.file("ro.txt").c_str(), 0444), 0);
  run_result r = run_typed("y\nro.txt\n90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 47");
  EXPECT_EQ(visible(r.out), visible(ended_at_name()));
  EXPECT_TRUE(is_severe_report(
      r.err, {"dialogue: severe (47): write to READONLY file, unit 66, file ro.txt"}));
  EXPECT_EQ(visible(read_file(dir.file("ro.txt"))), visible(before));
}

TEST_P(ReportUnprivileged, DirectoryWithoutWritePermissionLeavesNoFile) {
  ASSERT_EQ(::mkdir(dir.file("locked").c_str(), 0555), 0);
  run_result r = run_typed("y\nlocked/rep.txt\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 88");
  EXPECT_EQ(visible(r.out), visible(ended_at_name()));
  EXPECT_TRUE(is_severe_report(r.err, {"dialogue: severe (600): access not allowed"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("locked")));
}

INSTANTIATE_TEST_SUITE_P(, ReportFile, both_kinds, kind_test_name);
INSTANTIATE_TEST_SUITE_P(, ReportUnprivileged, both_kinds, kind_test_name);

// ---- System calls on the report refused through strace: each class of refused open, the
// retries, and refused writes, cuts and closes

// Runs beamnull with the report name `path` and the calls `call` on that path answered as
// `inject` says.
run_result run_refusing(const std::string& path, const std::string& call, const std::string& inject,
                        const std::string& input) {
  run_options options;
  options.input = input;
  return e2e::run_refusing(program, path, call, inject, options);
}

run_result run_with_refused_open(const std::string& path, const std::string& inject,
                                 const std::string& input) {
  return run_refusing(path, "openat", inject, input);
}

class ReportRefusedCall : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!strace_unusable().empty()) GTEST_SKIP() << strace_unusable();
    run_result probe = run_with_refused_open(dir.file("probe"), "error=EBUSY", "n\n0 0 0\n");
    if (status_text(probe) != "exit 0") {
      GTEST_SKIP() << "strace cannot trace here (" << status_text(probe) << "): " << probe.err;
    }
  }
  temp_dir dir;
};

TEST_F(ReportRefusedCall, EveryRefusalClass) {
  const std::string path = dir.file("rep.txt");
  struct {
    const char* error;
    const char* status;
    std::vector<std::string> lines;
  } cases[] = {
      {"ENOENT", "exit 90", {"dialogue: severe (602): file not found"}},
      {"ENOTDIR", "exit 90", {"dialogue: severe (602): file not found"}},
      {"EMFILE", "exit 91", {"dialogue: severe (603): too many open files"}},
      {"ENFILE", "exit 91", {"dialogue: severe (603): too many open files"}},
      {"EACCES", "exit 88", {"dialogue: severe (600): access not allowed"}},
      {"EPERM", "exit 88", {"dialogue: severe (600): access not allowed"}},
      {"EROFS", "exit 88", {"dialogue: severe (600): access not allowed"}},
      {"EISDIR", "exit 88", {"dialogue: severe (600): access not allowed"}},
      {"ENXIO", "exit 42", {"dialogue: severe (42): no such device, unit 66, file " + path}},
      {"ENODEV", "exit 42", {"dialogue: severe (42): no such device, unit 66, file " + path}},
      {"ENAMETOOLONG",
       "exit 43",
       {"dialogue: severe (43): file name specification error, unit 66, file " + path}},
      {"EINVAL",
       "exit 43",
       {"dialogue: severe (43): file name specification error, unit 66, file " + path}},
      // Any other refusal: the system's text first.
      {"EBUSY",
       "exit 30",
       {"dialogue: Device or resource busy",
        "dialogue: severe (30): open failure, unit 66, file " + path}},
      {"ETXTBSY",
       "exit 30",
       {"dialogue: Text file busy", "dialogue: severe (30): open failure, unit 66, file " + path}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    run_result r = run_with_refused_open(path, std::string("error=") + c.error, "y\n\n0 0 0\n");
    EXPECT_EQ(status_text(r), c.status);
    EXPECT_EQ(visible(r.out), visible(title + "\r\n"));
    EXPECT_TRUE(is_severe_report(program_err(r.err), c.lines));
    EXPECT_EQ(entries(dir), std::vector<std::string>{});
  }
}

// Refused for reading and writing and for reading only: the third try, writing only, works.
TEST_F(ReportRefusedCall, WriteOnlyOpenIsWrittenNormally) {
  const std::string path = dir.file("rep.txt");
  write_file(path, std::string(300, 'x'));
  run_result r = run_with_refused_open(path, "error=EACCES:when=1..2", "y\n\n90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(read_file(path)), visible(one_set_report));
}

// Refused for reading and writing only: the file opens for reading, and the header fails.
TEST_F(ReportRefusedCall, ReadOnlyOpenFailsAtTheHeader) {
  const std::string path = dir.file("rep.txt");
  write_file(path, "kept\n");
  run_result r = run_with_refused_open(path, "error=EACCES:when=1", "y\n\n90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 47");
  EXPECT_TRUE(
      is_severe_report(program_err(r.err),
                       {"dialogue: severe (47): write to READONLY file, unit 66, file " + path}));
  EXPECT_EQ(visible(read_file(path)), "kept\\n");
}

// The header (five records) is written; the echo, the sixth write, is refused.
TEST_F(ReportRefusedCall, WriteRefusedInTheMiddleKeepsTheRecordsBefore) {
  const std::string path = dir.file("rep.txt");
  run_result r = run_refusing(path, "write", "error=ENOSPC:when=6", "y\n\n90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 38");
  EXPECT_EQ(visible(r.out), visible(title + "\r\n"));
  EXPECT_TRUE(is_severe_report(
      program_err(r.err), {"dialogue: No space left on device",
                           "dialogue: severe (38): error during write, unit 66, file " + path}));
  EXPECT_EQ(visible(read_file(path)), visible(report_header));
}

// The cut behind the first record fails: that record stays written over the older contents.
TEST_F(ReportRefusedCall, CutRefusedAfterTheFirstRecord) {
  const std::string path = dir.file("rep.txt");
  write_file(path, "older contents\n");
  run_result r = run_refusing(path, "ftruncate", "error=EIO", "y\n\n90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 38");
  EXPECT_TRUE(is_severe_report(
      program_err(r.err), {"dialogue: Input/output error",
                           "dialogue: severe (38): error during write, unit 66, file " + path}));
  EXPECT_EQ(visible(read_file(path)), visible("\r\nder contents\n"));
}

// A refused close turns the normal end into a failure, after the stop record.
TEST_F(ReportRefusedCall, CloseRefusedAtTheEnd) {
  const std::string path = dir.file("rep.txt");
  run_result r = run_refusing(path, "close", "error=EIO", "y\n\n90 90 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 28");
  EXPECT_EQ(visible(r.out),
            visible(transcript(input_kind::pipe, opening{true, ""}, {"   5.80"}, ending::stop)));
  EXPECT_TRUE(is_severe_report(program_err(r.err),
                               {"dialogue: severe (28): CLOSE error, unit 66, file " + path}));
  EXPECT_EQ(visible(read_file(path)), visible(one_set_report));
}

// The reason of the last refusal decides: ENXIO twice, then the missing directory.
TEST_F(ReportRefusedCall, LastRefusalDecides) {
  const std::string path = dir.file("nowhere/rep.txt");
  run_result r = run_with_refused_open(path, "error=ENXIO:when=1..2", "y\n\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 90");
  EXPECT_TRUE(is_severe_report(program_err(r.err), {"dialogue: severe (602): file not found"}));
}

// ---- Device names

enum class target { standard_output, standard_error, nowhere, file };

struct device_case {
  std::string name;
  target to;
  std::string file;  // for target::file
};

const device_case device_cases[] = {
    {"con", target::standard_output, ""},
    {"CON.txt", target::standard_output, ""},  // CON keeps its meaning with an extension
    {"Con.", target::standard_output, ""},     // a final dot is dropped
    {"CONOUT$", target::standard_output, ""},
    {"user", target::standard_output, ""},
    {"ERR", target::standard_error, ""},
    {"nul", target::nowhere, ""},
    {"NUL.dat", target::nowhere, ""},
    {std::string("nul \0\0", 6), target::nowhere, ""},  // trailing blanks and NULs are trimmed
    {std::string("NUL.\0x", 6), target::nowhere, ""},   // the extension is dropped unread
    {std::string("con.\0x", 6), target::standard_output, ""},
    {"err.txt", target::file, "err.txt"},  // ERR with an extension is an ordinary file
    {"conout$.log", target::file, "conout$.log"},
    {"lpt1.txt", target::file, "lpt1.txt"},
    {"sub/con", target::file, "sub/con"},  // a directory part never names a device
};

// The one-set report as a stream of its own under the console line discipline: its first
// record starts clear, each later one pays the LF that the one before owes, and the last LF
// stays owed since the stream is not closed.
const std::string console_header =
    "\r"
    "\nWidebeam w/ dipole null directivity from beamwidths\r"
    "\n\r"
    "\nSupplement to Quellmark by Dorvenne\r"
    "\n\r";
const std::string console_echo = "\nE-, H-plane beamwidths:    90.00   90.00 Level (dB):    3.00\r";
const std::string console_copy = "\nPattern directivity:       5.80\r\n\r";

// Standard output when the report of one set 90 90 3 shares it with the console.
std::string shared_standard_output(input_kind kind) {
  if (kind == input_kind::pty) {
    return title + "\r" + "\n" + question + name_question + console_header + prompt + console_echo +
           result_label + "   5.80\r" + "\n\r" + console_copy + "\n" + prompt + stop_text + "\r\n";
  }
  return title + "\r" + console_header + console_echo + "\n" + question + " " + name_question +
         " " + prompt + " " + result_label + "   5.80\r" + "\n\r" + console_copy + "\n" + prompt +
         " " + stop_text + "\r\n";
}

using ReportDevice = report_run;

TEST_P(ReportDevice, DeviceNames) {
  for (const device_case& c : device_cases) {
    SCOPED_TRACE(c.name);
    temp_dir dir;
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    run_result r = run_in(dir, "y\n" + c.name + "\n90 90 3\n0 0 0\n");
    EXPECT_EQ(status_text(r), "exit 0");
    const std::string plain = transcript(GetParam(), opening{true, ""}, {"   5.80"}, ending::stop);
    EXPECT_EQ(
        visible(r.out),
        visible(c.to == target::standard_output ? shared_standard_output(GetParam()) : plain));
    EXPECT_EQ(visible(r.err),
              visible(c.to == target::standard_error ? console_header + console_echo + console_copy
                                                     : ""));
    std::vector<std::string> expected_entries{"sub"};
    if (c.to == target::file && c.file.find('/') == std::string::npos) {
      expected_entries.push_back(c.file);
    }
    std::sort(expected_entries.begin(), expected_entries.end());
    EXPECT_EQ(entries(dir), expected_entries);
    if (c.to == target::file) {
      EXPECT_EQ(visible(read_file(dir.file(c.file))), visible(one_set_report));
    }
  }
}

// What the program wrote to the terminal: its output processing puts a CR before every LF.
std::string written_to_terminal(const std::string& shown) {
  std::string bytes;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n') continue;
    bytes += shown[i];
  }
  return bytes;
}

// The printer names lead to /dev/lp0 to /dev/lp3; where there is none, the device is missing.
TEST_P(ReportDevice, MissingPrinterDevice) {
  if (::access("/dev/lp0", F_OK) == 0) GTEST_SKIP() << "this machine has a /dev/lp0";
  for (const std::string name : {"prn", "LPT1", "Prn.txt"}) {
    SCOPED_TRACE(name);
    run_result r = run_typed("y\n" + name + "\n0 0 0\n");
    EXPECT_EQ(status_text(r), "exit 42");
    EXPECT_EQ(visible(r.out), visible(ended_at_name()));
    EXPECT_TRUE(
        is_severe_report(r.err, {"dialogue: severe (42): no such device, unit 66, file " + name}));
    EXPECT_EQ(entries(dir), std::vector<std::string>{});
  }
}

// CONIN$ writes to standard input: a terminal shows the report, a pipe's reading end refuses it.
TEST_P(ReportDevice, ConsoleInputDevice) {
  run_result r = run_typed("y\nCONIN$\n90 90 3\n0 0 0\n");
  if (console()) {
    EXPECT_EQ(status_text(r), "exit 0");
    EXPECT_EQ(visible(r.out),
              visible(transcript(GetParam(), opening{true, ""}, {"   5.80"}, ending::stop)));
    EXPECT_EQ(visible(written_to_terminal(r.terminal)),
              visible(console_header + console_echo + console_copy));
  } else {
    EXPECT_EQ(status_text(r), "exit 38");
    EXPECT_EQ(visible(r.out), visible(ended_at_name()));
    EXPECT_TRUE(is_severe_report(r.err, {"dialogue: Bad file descriptor",
                                         "dialogue: severe (38): error during write, unit 66, "
                                         "file CONIN$"}));
  }
  EXPECT_EQ(entries(dir), std::vector<std::string>{});
}

// A name that opens a terminal: shown like the console and never cut (a terminal cannot be);
// unlike a standard stream it is closed at the end, which pays the owed LF.
TEST(ReportTerminal, NameThatOpensATerminal) {
  temp_dir dir;
  run_options options;
  options.stdin_kind = input_kind::pty;
  options.input = "y\n/proc/self/fd/0\n90 90 3\n0 0 0\n";
  options.cwd = dir.path;
  run_result r = run(program, options);
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out),
            visible(transcript(input_kind::pty, opening{true, ""}, {"   5.80"}, ending::stop)));
  EXPECT_EQ(visible(r.err), "");
  EXPECT_EQ(visible(written_to_terminal(r.terminal)),
            visible(console_header + console_echo + console_copy + "\n"));
}

// A failure report after a report on standard error starts on a line of its own.
TEST_P(ReportDevice, FailureAfterAReportOnStandardError) {
  run_result r = run_typed("y\nerr\n90 90 3\nabc\n");
  EXPECT_EQ(status_text(r), "exit 59");
  const std::string report = console_header + console_echo + console_copy + "\n";
  ASSERT_EQ(visible(r.err.substr(0, report.size())), visible(report));
  EXPECT_TRUE(is_severe_report(
      r.err.substr(report.size()),
      {"dialogue: severe (59): syntax error in number list, unit 5, file CONIN$"}));
}

INSTANTIATE_TEST_SUITE_P(, ReportDevice, both_kinds, kind_test_name);

// ---- Ends in the middle of a run: the file keeps every record written before

using ReportEnding = report_run;

TEST_P(ReportEnding, FailuresAfterOneInputSet) {
  struct {
    std::string label;
    std::string rest;  // typed after the first set
    std::string status;
    std::vector<std::string> report_lines;
  } cases[] = {
      {"malformed",
       "abc\n",
       "exit 59",
       {"dialogue: severe (59): syntax error in number list, unit 5, file CONIN$"}},
      {"too_large",
       "45 3.5e38 3\n",
       "exit 64",
       {"dialogue: severe (64): input conversion error, unit 5, file CONIN$"}},
      // E and H are stored before the input ends, but the set is never echoed.
      {"end_of_input",
       "45 60\n",
       "exit 24",
       {"dialogue: severe (24): end-of-file during read, unit 5, file CONIN$"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    run_result r = run_typed("y\nrep.txt\n90 90 3\n" + c.rest);
    EXPECT_EQ(status_text(r), c.status);
    EXPECT_EQ(visible(r.out),
              visible(transcript(GetParam(), opening{true, ""}, {"   5.80"}, ending::at_prompt)));
    EXPECT_TRUE(is_severe_report(r.err, c.report_lines));
    EXPECT_EQ(visible(read_file(dir.file("rep.txt"))), visible(one_set_report));
  }
}

// The echo comes before the model, so the set that fails in log10 is in the file, its result not.
TEST_P(ReportEnding, MathErrorAfterTheEcho) {
  run_result r = run_typed("y\nrep.txt\n90 90 3\n105 120 3\n0 0 0\n");
  EXPECT_EQ(status_text(r), "exit 3");
  EXPECT_EQ(visible(r.out),
            visible(transcript(GetParam(), opening{true, ""}, {"   5.80"}, ending::at_prompt)));
  EXPECT_TRUE(is_severe_report(r.err, {"", "run-time error M6201: MATH", "- log10: DOMAIN error"}));
  EXPECT_EQ(visible(read_file(dir.file("rep.txt"))),
            visible(one_set_report + echo_record("  105.00", "  120.00", "   3.00")));
}

TEST_P(ReportEnding, InterruptWhileWaitingForInput) {
  run_options options;
  options.stdin_kind = GetParam();
  options.input = "y\nrep.txt\n90 90 3\n";
  options.cwd = dir.path;
  options.signal_when_reading = SIGINT;
  run_result r = run(program, options);
  EXPECT_TRUE(r.signal_sent);
  EXPECT_EQ(status_text(r), "exit 0");
  EXPECT_EQ(visible(r.out),
            visible(transcript(GetParam(), opening{true, ""}, {"   5.80"}, ending::at_prompt)));
  EXPECT_EQ(visible(r.err), "dialogue: error (200): program aborting due to control-C event\\n");
  EXPECT_EQ(visible(read_file(dir.file("rep.txt"))), visible(one_set_report));
}

INSTANTIATE_TEST_SUITE_P(, ReportEnding, both_kinds, kind_test_name);

}  // namespace
}  // namespace e2e::beamnull

// Typical sessions with a report file under valgrind's memcheck: no invalid access, no use of an
// undefined value, no memory lost, at a normal end, at a failure and at a console event.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "failure_report.h"
#include "harness.h"

namespace e2e {
namespace {

const std::string valgrind = "/usr/bin/valgrind";

// Memory still referenced at the end (the line buffers, the report's name) is no leak; memory
// that nothing references any more is.
const std::vector<std::string> memcheck = {"--quiet", "--error-exitcode=1", "--leak-check=full",
                                           "--errors-for-leak-kinds=definite,indirect"};

struct session_case {
  const char* name;
  std::string program;
  std::string input;
  int signal;           // sent once the program waits for more input; 0: none
  std::string status;   // the program's own status: memcheck's findings give exit 1
  std::string report;   // the report file's first bytes: its header
  std::string failure;  // the report line of a severe failure; empty: no report on stderr
};
void PrintTo(const session_case& c, std::ostream* os) {
  *os << c.name;
}

class MemcheckSession : public ::testing::TestWithParam<session_case> {
 protected:
  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "valgrind cannot run a program built with AddressSanitizer";
#endif
    if (::access(valgrind.c_str(), X_OK) != 0) GTEST_SKIP() << valgrind << " is missing";
  }
};

TEST_P(MemcheckSession, FindsNothing) {
  const session_case& c = GetParam();
  temp_dir dir;
  run_options options;
  options.args = memcheck;
  options.args.push_back(c.program);
  options.input = c.input;
  options.cwd = dir.path;
  options.signal_when_reading = c.signal;
  options.timeout = std::chrono::seconds(120);
  run_result r = run(valgrind, options);
  EXPECT_EQ(status_text(r), c.status) << r.err;
  if (c.failure.empty()) {
    const std::string event =
        c.signal ? "dialogue: error (200): program aborting due to control-C event\n" : "";
    EXPECT_EQ(visible(r.err), visible(event));
  } else {
    EXPECT_TRUE(is_severe_report(r.err, {c.failure}));
  }
  std::string report = read_file(dir.file("out.txt"));
  EXPECT_EQ(visible(report.substr(0, c.report.size())), visible(c.report));
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
}

const std::string trio_title =
    "\r\n Widebeam directivity from beamwidths\r\n\r\n Supplement to Quellmark by Dorvenne\r\n\r\n";
const std::string null_title =
    "\r\n Widebeam w/ dipole null directivity from beamwidths\r\n\r\n Supplement to Quellmark by "
    "Dorvenne\r\n\r\n";
// Input sets in the forms an operator uses; beamtrio's last one has no Cos**N estimate.
const std::string sets = "90 90 3\n60,60,10\n2*120 10\n(45,0.5) 60 10\n";
const std::string trio_sets = sets + "200 90 3\n";

const session_case session_cases[] = {
    {"beamtrio_to_the_end", BEAMTRIO_PATH, "y\nout.txt\n" + trio_sets + "0 0 0\n", 0, "exit 0",
     trio_title, ""},
    {"beamnull_to_the_end", BEAMNULL_PATH, "yes\n  out.txt\n" + sets + "0 0 0\n", 0, "exit 0",
     null_title, ""},
    {"beamtrio_malformed_value", BEAMTRIO_PATH, "y\nout.txt\n" + trio_sets + "90 abc 3\n", 0,
     "exit 59", trio_title,
     "dialogue: severe (59): syntax error in number list, unit 5, file CONIN$"},
    {"beamnull_end_of_input", BEAMNULL_PATH, "y\nout.txt\n" + sets, 0, "exit 24", null_title,
     "dialogue: severe (24): end-of-file during read, unit 5, file CONIN$"},
    {"beamtrio_interrupt", BEAMTRIO_PATH, "y\nout.txt\n" + trio_sets, SIGINT, "exit 0", trio_title,
     ""},
};

INSTANTIATE_TEST_SUITE_P(, MemcheckSession, ::testing::ValuesIn(session_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e

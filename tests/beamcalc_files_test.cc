// beamcalc and its files end to end: no output written over an input, an output file replaced
// only once it is complete, inputs read within their size limit, and the system's reason for an
// input that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "harness.h"
#include "strace.h"

namespace e2e::beamcalc_files {
namespace {

const std::string program = BEAMCALC_PATH;

// A panel sampled every 5 degrees in both cuts: cos^4 power ahead, 30 dB down behind.
std::string pattern_text() {
  std::string text = "NAME Panel\nGAIN 9 dBi\n";
  for (const char* cut : {"HORIZONTAL", "VERTICAL"}) {
    text += std::string(cut) + " 72\n";
    for (int a = 0; a < 360; a += 5) {
      double t = (a <= 180 ? a : a - 360) * 3.14159265358979 / 180;
      double c = std::cos(t);
      double db = c > 0.2 ? -40 * std::log10(c) : 30;
      char line[40];
      std::snprintf(line, sizeof line, "%d %.3f\n", a, db);
      text += line;
    }
  }
  return text;
}

// Runs script with sh in dir, "$B" standing for beamcalc.
run_result shell(const temp_dir& dir, const std::string& script,
                 std::vector<std::pair<std::string, std::string>> env = {}) {
  run_options options;
  options.args = {"-c", "B=\"$1\"; " + script, "sh", program};
  options.cwd = dir.path;
  options.env = std::move(env);
  return run("/bin/sh", options);
}

std::string usage(const std::string& message, const std::string& command) {
  return "beamcalc: " + message + "\nTry '" + command + " --help' for more information.\n";
}

// Every entry of a directory with what it is and holds: the bytes of a file, the text of a link.
std::map<std::string, std::string> snapshot(const temp_dir& dir) {
  std::map<std::string, std::string> seen;
  for (const std::string& name : entries(dir)) {
    struct stat st;
    ::lstat(dir.file(name).c_str(), &st);
    char link[256] = {};
    if (S_ISLNK(st.st_mode) && ::readlink(dir.file(name).c_str(), link, sizeof link - 1) > 0)
      seen[name] = std::string("link to ") + link;
    else
      seen[name] = read_file(dir.file(name));
  }
  return seen;
}

mode_t mode_of(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// A directory with the inputs that the cases below would write over: the pattern files a.msi
// and a.svg (a pattern file named like a plot), h.svg a hard link to a.msi, l.svg a symbolic
// link to it, and the sets in s.txt.
struct inputs {
  temp_dir dir;
  inputs() {
    write_file(dir.file("a.msi"), pattern_text());
    write_file(dir.file("a.svg"), pattern_text());
    write_file(dir.file("s.txt"), "90 90 3\n");
    EXPECT_EQ(::link(dir.file("a.msi").c_str(), dir.file("h.svg").c_str()), 0);
    EXPECT_EQ(::symlink("a.msi", dir.file("l.svg").c_str()), 0);
  }
};

struct overwrite_case {
  const char* name;
  const char* script;
  const char* message;  // after "beamcalc: "
  const char* command;  // that the usage line names
};

class Overwrite : public ::testing::TestWithParam<overwrite_case> {};

// An output that is one of the inputs, under any name, is refused before anything is read or
// written, with both names and status 2.
TEST_P(Overwrite, IsRefusedWithBothNamesAndNothingChanges) {
  const overwrite_case& c = GetParam();
  inputs in;
  std::map<std::string, std::string> before = snapshot(in.dir);
  run_result r = shell(in.dir, c.script);
  EXPECT_EQ(status_text(r), "exit 2");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(visible(r.err), visible(usage(c.message, c.command)));
  EXPECT_EQ(snapshot(in.dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    , Overwrite,
    ::testing::Values(
        overwrite_case{"plot_is_the_input", "exec \"$B\" cuts -p a.svg a.svg",
                       "--plot a.svg is the same file as the input a.svg", "beamcalc cuts"},
        overwrite_case{"plot_is_a_hard_link", "exec \"$B\" cuts -p h.svg -f csv a.msi",
                       "--plot h.svg is the same file as the input a.msi", "beamcalc cuts"},
        overwrite_case{"plot_is_a_symbolic_link", "exec \"$B\" cuts --plot=l.svg a.msi",
                       "--plot l.svg is the same file as the input a.msi", "beamcalc cuts"},
        overwrite_case{"input_is_a_descriptor", "exec \"$B\" cuts -p a.svg /dev/fd/3 3<a.svg",
                       "--plot a.svg is the same file as the input /dev/fd/3", "beamcalc cuts"},
        overwrite_case{"input_is_standard_input", "exec \"$B\" cuts -p a.svg - <a.svg",
                       "--plot a.svg is the same file as the input (standard input)",
                       "beamcalc cuts"},
        overwrite_case{"plot_not_named_svg", "exec \"$B\" cuts -p a.msi h.svg",
                       "--plot takes a file name ending in .svg, not 'a.msi'", "beamcalc cuts"},
        overwrite_case{"cuts_output_over_the_input", "exec \"$B\" cuts a.msi 1<>a.msi",
                       "standard output is the same file as the input a.msi", "beamcalc cuts"},
        overwrite_case{"cuts_output_appended_to_a_link",
                       "exec \"$B\" cuts -f csv a.svg l.svg >>a.msi",
                       "standard output is the same file as the input l.svg", "beamcalc cuts"},
        overwrite_case{"sets_output_appended_to_the_input", "exec \"$B\" -i s.txt >>s.txt",
                       "standard output is the same file as the input s.txt", "beamcalc"},
        overwrite_case{"sets_output_over_standard_input", "exec \"$B\" -f csv <s.txt 1<>s.txt",
                       "standard output is the same file as the input (standard input)",
                       "beamcalc"},
        overwrite_case{"sets_output_over_a_later_input",
                       "exec \"$B\" -i - -i s.txt </dev/null >>s.txt",
                       "standard output is the same file as the input s.txt", "beamcalc"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets on the command line read no input, so standard output may be any file; a plot's name may
// end in .svg in any case.
TEST(OverwriteCheck, OnlyInputsThatAreReadCountAndAnyCaseOfSvgIsAPlot) {
  inputs in;
  run_result sets = shell(in.dir, "exec \"$B\" -f csv 90 90 3 <s.txt >>s.txt");
  EXPECT_EQ(status_text(sets), "exit 0") << sets.err;
  EXPECT_EQ(read_file(in.dir.file("s.txt")).rfind("90 90 3\ne_plane_deg,", 0), 0u);
  run_result plot = shell(in.dir, "exec \"$B\" cuts -p P.SvG a.msi");
  EXPECT_EQ(status_text(plot), "exit 0") << plot.err;
  EXPECT_NE(read_file(in.dir.file("P.SvG")).find("</svg>"), std::string::npos);
}

// A directory with a pattern file and an old plot, 0640.
struct old_plot {
  temp_dir dir;
  std::string old_text = "<svg>the old plot</svg>\n";
  old_plot() {
    write_file(dir.file("a.msi"), pattern_text());
    write_file(dir.file("plot.svg"), old_text);
    ::chmod(dir.file("plot.svg").c_str(), 0640);
  }
};

struct failure_case {
  const char* name;
  const char* script;       // "" for strace
  const char* inject;       // strace's fault, as "call:error=E"
  const char* system_text;  // strerror of the fault
};

class FailedPlot : public ::testing::TestWithParam<failure_case> {};

// A plot that fails half-way, or in the last steps that put it in place, leaves the old file as
// it was, byte for byte and with its mode, and no temporary file; the figures still go out.
TEST_P(FailedPlot, LeavesTheOldFileAndNoTemporary) {
  const failure_case& c = GetParam();
  old_plot p;
  run_result plain = shell(p.dir, "exec \"$B\" cuts a.msi");
  run_result r;
  if (*c.script) {
    r = shell(p.dir, c.script);
  } else {
    if (!strace_unusable().empty()) GTEST_SKIP() << strace_unusable();
    std::string call = std::string(c.inject).substr(0, std::string(c.inject).find(':'));
    r = shell(p.dir,
              "exec " + strace_path + " -o /dev/null -e trace=" + call + " -e inject=" + c.inject +
                  " \"$B\" cuts -p plot.svg a.msi",
              {no_leak_check});
    r.err = program_err(r.err);
  }
  EXPECT_EQ(status_text(r), "exit 1");
  EXPECT_EQ(visible(r.err),
            visible(std::string("beamcalc: cannot write plot.svg: ") + c.system_text + "\n"));
  EXPECT_EQ(r.out, plain.out);
  EXPECT_EQ(entries(p.dir), (std::vector<std::string>{"a.msi", "plot.svg"}));
  EXPECT_EQ(read_file(p.dir.file("plot.svg")), p.old_text);
  EXPECT_EQ(mode_of(p.dir.file("plot.svg")) & 07777, 0640u);
}

INSTANTIATE_TEST_SUITE_P(
    , FailedPlot,
    ::testing::Values(
        // 4 blocks of 512 bytes: the plot, some 30 kB, fails with EFBIG after its first block.
        failure_case{"file_size_limit",
                     "trap '' XFSZ; ulimit -f 4; exec \"$B\" cuts -p plot.svg a.msi", "",
                     "File too large"},
        failure_case{"sync_fails", "", "fsync:error=EIO", "Input/output error"},
        failure_case{"rename_fails", "", "rename:error=EIO", "Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

struct mode_case {
  const char* name;
  int old_mode;  // -1: no file yet
  const char* umask;
  int mode;
};

class ReplacedPlot : public ::testing::TestWithParam<mode_case> {};

// A replaced file keeps its mode; a new one gets 0666 less the umask, as open(2) would make it.
TEST_P(ReplacedPlot, KeepsTheModeOrTakesTheUmask) {
  const mode_case& c = GetParam();
  old_plot p;
  if (c.old_mode < 0)
    ::unlink(p.dir.file("plot.svg").c_str());
  else
    ::chmod(p.dir.file("plot.svg").c_str(), static_cast<mode_t>(c.old_mode));
  run_result r =
      shell(p.dir, std::string("umask ") + c.umask + "; exec \"$B\" cuts -p plot.svg a.msi");
  EXPECT_EQ(status_text(r), "exit 0") << r.err;
  EXPECT_EQ(entries(p.dir), (std::vector<std::string>{"a.msi", "plot.svg"}));
  EXPECT_NE(read_file(p.dir.file("plot.svg")).find("</svg>"), std::string::npos);
  EXPECT_EQ(mode_of(p.dir.file("plot.svg")), S_IFREG | static_cast<mode_t>(c.mode));
}

INSTANTIATE_TEST_SUITE_P(, ReplacedPlot,
                         ::testing::Values(mode_case{"odd_mode_kept", 0604, "077", 0604},
                                           mode_case{"new_file_umask_027", -1, "027", 0640},
                                           mode_case{"new_file_umask_0", -1, "0", 0666}),
                         [](const auto& info) { return std::string(info.param.name); });

// A symbolic link is written through: its target gets the plot, in the target's directory, and
// the link stays the link it was, also when its target does not exist yet.
TEST(LinkedPlot, WritesTheTargetAndKeepsTheLink) {
  temp_dir dir;
  write_file(dir.file("a.msi"), pattern_text());
  ::mkdir(dir.file("sub").c_str(), 0755);
  write_file(dir.file("sub/old.svg"), "old");
  ASSERT_EQ(::symlink("sub/old.svg", dir.file("old.svg").c_str()), 0);
  ASSERT_EQ(::symlink("old.svg", dir.file("chain.svg").c_str()), 0);
  ASSERT_EQ(::symlink("sub/new.svg", dir.file("new.svg").c_str()), 0);
  for (const char* plot : {"chain.svg", "new.svg"}) {
    run_result r = shell(dir, std::string("exec \"$B\" cuts -p ") + plot + " a.msi");
    EXPECT_EQ(status_text(r), "exit 0") << r.err;
  }
  std::map<std::string, std::string> seen = snapshot(dir);
  EXPECT_EQ(seen["chain.svg"], "link to old.svg");
  EXPECT_EQ(seen["old.svg"], "link to sub/old.svg");
  EXPECT_EQ(seen["new.svg"], "link to sub/new.svg");
  EXPECT_EQ(entries(dir),
            (std::vector<std::string>{"a.msi", "chain.svg", "new.svg", "old.svg", "sub"}));
  std::vector<std::string> in_sub;
  for (const auto& entry : std::filesystem::directory_iterator(dir.file("sub")))
    in_sub.push_back(entry.path().filename().string());
  std::sort(in_sub.begin(), in_sub.end());
  EXPECT_EQ(in_sub, (std::vector<std::string>{"new.svg", "old.svg"}));
  for (const char* svg : {"sub/old.svg", "sub/new.svg"})
    EXPECT_NE(read_file(dir.file(svg)).find("</svg>"), std::string::npos) << svg;
}

// What is not a regular file is written in place: standard output through its names, whether a
// pipe or a file, and a FIFO, which stays a FIFO.
TEST(OutputInPlace, DevicesDescriptorsAndFifos) {
  temp_dir dir;
  write_file(dir.file("a.msi"), pattern_text());
  run_result chart = shell(dir, "exec \"$B\" chart --from 20 --to 30 --format csv");
  ASSERT_EQ(status_text(chart), "exit 0");
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    run_result r = shell(
        dir, std::string("exec \"$B\" chart --from 20 --to 30 --format csv --output ") + name);
    EXPECT_EQ(status_text(r), "exit 0") << name << ": " << r.err;
    EXPECT_EQ(r.out, chart.out) << name;
  }
  run_result file = shell(
      dir,
      "\"$B\" chart --from 20 --to 30 --format csv --output /dev/stdout >out.csv && cat out.csv");
  EXPECT_EQ(file.out, chart.out);
  run_result fifo = shell(dir,
                          "mkfifo f.svg && { cat f.svg >copy & } && "
                          "\"$B\" cuts -p f.svg a.msi >/dev/null; s=$?; wait; exit $s");
  EXPECT_EQ(status_text(fifo), "exit 0") << fifo.err;
  EXPECT_TRUE(S_ISFIFO(mode_of(dir.file("f.svg"))));
  EXPECT_NE(read_file(dir.file("copy")).find("</svg>"), std::string::npos);
  EXPECT_EQ(entries(dir), (std::vector<std::string>{"a.msi", "copy", "f.svg", "out.csv"}));
}

// Input without end is cut off at the limit and the run goes on with the next file; under an
// address-space limit nothing aborts. (A sanitizer runtime cannot start under such a limit.)
TEST(InputLimit, EndlessInputIsRefusedAndTheNextFileRead) {
  temp_dir dir;
  write_file(dir.file("a.msi"), pattern_text());
#ifdef __SANITIZE_ADDRESS__
  const std::string limit = "";
#else
  const std::string limit = "ulimit -v 4194304; ";
#endif
  run_result plain = shell(dir, "exec \"$B\" cuts -f csv a.msi");
  run_result r = shell(dir, limit + "exec \"$B\" cuts -f csv /dev/zero a.msi");
  EXPECT_EQ(status_text(r), "exit 1");
  EXPECT_EQ(r.err, "beamcalc: /dev/zero: larger than 128 MiB, the limit for a pattern file\n");
  EXPECT_EQ(r.out, plain.out);
  run_result piped = shell(dir, limit + "yes | \"$B\" cuts -");
  EXPECT_EQ(status_text(piped), "exit 1");
  EXPECT_EQ(piped.err,
            "beamcalc: (standard input): larger than 128 MiB, the limit for a pattern file\n");
}

// The limit is 128 MiB exactly: a pattern file of that size (a blank line after the cuts, one
// long line of spaces, which reads fast even under the sanitizers) is read, one byte more is
// refused.
TEST(InputLimit, Is128MibExactly) {
  temp_dir dir;
  std::string text = pattern_text();
  write_file(dir.file("a.msi"), text);
  run_result plain = shell(dir, "exec \"$B\" cuts -f csv a.msi");
  text.resize((std::size_t{128} << 20) - 1, ' ');
  text += '\n';
  write_file(dir.file("a.msi"), text);
  run_result at = shell(dir, "exec \"$B\" cuts -f csv a.msi");
  EXPECT_EQ(status_text(at), "exit 0") << at.err;
  EXPECT_EQ(at.out, plain.out);
  text += '\n';
  write_file(dir.file("a.msi"), text);
  run_result over = shell(dir, "exec \"$B\" cuts -f csv a.msi");
  EXPECT_EQ(status_text(over), "exit 1");
  EXPECT_EQ(over.err, "beamcalc: a.msi: larger than 128 MiB, the limit for a pattern file\n");
}

// An input that opens but cannot be read gives the system's reason, not a line of its content.
TEST(UnreadablePatternFile, GivesTheSystemText) {
  temp_dir dir;
  write_file(dir.file("a.msi"), pattern_text());
  run_result r = shell(dir, "exec \"$B\" cuts -f csv . a.msi");
  EXPECT_EQ(status_text(r), "exit 1");
  EXPECT_EQ(r.err, "beamcalc: .: Is a directory\n");
  EXPECT_NE(r.out.find("\na.msi,Panel,"), std::string::npos) << r.out;
  if (!strace_unusable().empty()) GTEST_SKIP() << strace_unusable();
  run_result failed = shell(dir,
                            "exec " + strace_path +
                                " -o /dev/null -P \"$PWD/a.msi\" -e trace=read"
                                " -e inject=read:error=EIO \"$B\" cuts \"$PWD/a.msi\"",
                            {no_leak_check});
  EXPECT_EQ(status_text(failed), "exit 1");
  EXPECT_EQ(program_err(failed.err), "beamcalc: " + dir.file("a.msi") + ": Input/output error\n");
}

// "-" is standard input, shown as "-" in the file column and as "(standard input)" in messages.
TEST(CutsStandardInput, IsReadForADash) {
  temp_dir dir;
  write_file(dir.file("a.msi"), pattern_text());
  write_file(dir.file("bad.msi"), "NAME Panel\nHORIZONTAL 1x\n");
  run_result named = shell(dir, "exec \"$B\" cuts -f csv a.msi");
  run_result piped = shell(dir, "exec \"$B\" cuts -f csv - <a.msi");
  EXPECT_EQ(status_text(piped), "exit 0") << piped.err;
  std::string expected = named.out;
  for (std::size_t at; (at = expected.find("\na.msi,")) != std::string::npos;)
    expected.replace(at, 7, "\n-,");
  EXPECT_EQ(piped.out, expected);
  run_result bad = shell(dir, "exec \"$B\" cuts - <bad.msi");
  EXPECT_EQ(status_text(bad), "exit 1");
  EXPECT_EQ(bad.err.rfind("beamcalc: (standard input):2: ", 0), 0u) << bad.err;
}

}  // namespace
}  // namespace e2e::beamcalc_files

/*
 * Checks, without opening any file, how a typed report name is cleaned and then sorted into a
 * file, a standard stream or a device. Trimming is compared call by call, while report_target is
 * run over two tables of Case rows. The two steps are separate: report_target takes a name as it
 * stands, so a blank left at the end turns "CON " into an ordinary file name.
 */
#include "dialogue/report_option.h"

#include <gtest/gtest.h>

#include <string>

namespace dialogue {
namespace {

using std::string_view_literals::operator""sv;

TEST(TrimReportName, BlanksAndNuls) {
  EXPECT_EQ(trim_report_name("   run1.txt  "), "run1.txt");
  EXPECT_EQ(trim_report_name("my report.txt"), "my report.txt");
  EXPECT_EQ(trim_report_name("  my report.txt "), "my report.txt");
  // The sv suffix keeps the NUL bytes, at which a plain literal would be cut. Of these ten bytes
  // the last five go, blanks and NULs in mixed order.
  EXPECT_EQ(trim_report_name("a.txt\0\0 \0 "sv), "a.txt");
  EXPECT_EQ(trim_report_name(""), "");
  // The result may point into the temporary string, so it can be used only within this statement.
  EXPECT_EQ(trim_report_name(std::string(70, ' ')), "");
  EXPECT_EQ(trim_report_name(" \0 \0"sv), "");
  // Only leading blanks go; a tab or a NUL at the front stays, and so does a trailing tab.
  EXPECT_EQ(trim_report_name("\tx"), "\tx");
  EXPECT_EQ(trim_report_name("x\t "), "x\t");
  // Without sv both sides would be empty views and the check would prove nothing.
  EXPECT_EQ(trim_report_name("\0x"sv), "\0x"sv);
  EXPECT_EQ(trim_report_name(" a\0b "sv), "a\0b"sv);
}

// One table row. The name is a view with its own length, so a row can hold NUL bytes.
struct Case {
  std::string_view name;
  ReportTarget target;
  const char* device;  // for ReportTarget::device
};

constexpr ReportTarget file = ReportTarget::file;
constexpr ReportTarget out = ReportTarget::standard_output;
constexpr ReportTarget err = ReportTarget::standard_error;
constexpr ReportTarget nowhere = ReportTarget::discard;
constexpr ReportTarget in = ReportTarget::standard_input;
constexpr ReportTarget device = ReportTarget::device;

// Letter case is ignored and one bare trailing dot is dropped. An extension is also dropped for
// CON and NUL, but it makes CONOUT$, CONIN$, USER, ERR and LINE plain files, as does a directory
// in front or a second dot.
TEST(ReportTarget, DeviceNames) {
  const Case cases[] = {
      {"CON", out, nullptr},
      {"con", out, nullptr},
      {"Con", out, nullptr},
      {"CON.txt", out, nullptr},
      {"CON.", out, nullptr},
      {"CONOUT$", out, nullptr},
      {"conout$", out, nullptr},
      {"CONOUT$.txt", file, nullptr},
      {"CONOUT$.", out, nullptr},
      {"USER", out, nullptr},
      {"user.", out, nullptr},
      {"USER.log", file, nullptr},
      {"ERR", err, nullptr},
      {"err", err, nullptr},
      {"err.txt", file, nullptr},
      {"ERR.", err, nullptr},
      {"NUL", nowhere, nullptr},
      {"nul", nowhere, nullptr},
      {"nul.dat", nowhere, nullptr},
      {"CONIN$", in, nullptr},
      {"conin$.", in, nullptr},
      {"CONIN$.x", file, nullptr},
      {"LINE.x", file, nullptr},
      {"dir/CON", file, nullptr},
      {"./nul", file, nullptr},
      {"/dev/CON.txt", file, nullptr},
      // Not device names.
      {"CONX", file, nullptr},
      {"CO", file, nullptr},
      {"", file, nullptr},
      {"COM5", file, nullptr},
      {"LPT5", file, nullptr},
      {"COM0", file, nullptr},
      {"CON.txt.txt", file, nullptr},
      {"NUL..", file, nullptr},
      {".CON", file, nullptr},
      {" CON", file, nullptr},
      {"CON ", file, nullptr},
      {"report.txt", file, nullptr},
      // An extension is not looked into: a NUL byte in it leaves a device name a device.
      {"NUL.\0x"sv, nowhere, nullptr},
      {"con.x\0"sv, out, nullptr},
      {"ERR.\0x"sv, file, nullptr},
      {"NUL.\0x.txt"sv, file, nullptr},
      {"NUL\0"sv, file, nullptr},
  };
  for (const Case& c : cases) {
    const char* path = "untouched";
    // The quotes make blanks and the empty name visible in a failure message.
    EXPECT_EQ(report_target(c.name, &path), c.target) << '"' << c.name << '"';
  }
}

// The printer and serial devices; an extension is dropped only for PRN, AUX and COM1 to COM4.
TEST(ReportTarget, PrinterAndSerialDevices) {
  // The paths count from zero: LPT1 to LPT4 give lp0 to lp3, COM1 to COM4 give ttyS0 to ttyS3. PRN
  // shares lp0 with LPT1; AUX and LINE share ttyS0 with COM1.
  const Case cases[] = {
      {"PRN", device, "/dev/lp0"},        {"prn.txt", device, "/dev/lp0"},
      {"LPT1", device, "/dev/lp0"},       {"LPT2", device, "/dev/lp1"},
      {"LPT3", device, "/dev/lp2"},       {"lpt4", device, "/dev/lp3"},
      {"LPT1.", device, "/dev/lp0"},      {"LPT1.txt", file, nullptr},
      {"LPT4.txt", file, nullptr},        {"AUX", device, "/dev/ttyS0"},
      {"aux.x", device, "/dev/ttyS0"},    {"LINE", device, "/dev/ttyS0"},
      {"line.", device, "/dev/ttyS0"},    {"COM1", device, "/dev/ttyS0"},
      {"COM2", device, "/dev/ttyS1"},     {"COM3", device, "/dev/ttyS2"},
      {"com4", device, "/dev/ttyS3"},     {"COM1.txt", device, "/dev/ttyS0"},
      {"COM2.dat", device, "/dev/ttyS1"}, {"COM3.a", device, "/dev/ttyS2"},
      {"COM4.log", device, "/dev/ttyS3"},
  };
  for (const Case& c : cases) {
    // Reset for each row, so a path left by the row before cannot pass for this one's.
    const char* path = nullptr;
    EXPECT_EQ(report_target(c.name, &path), c.target) << c.name;
    if (c.target == device) {
      // Leaves the whole test at the first device without a path; the rows after it are not tried.
      ASSERT_NE(path, nullptr) << c.name;
      EXPECT_STREQ(path, c.device) << c.name;
    }
  }
}

}  // namespace
}  // namespace dialogue

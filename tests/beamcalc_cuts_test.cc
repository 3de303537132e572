// beamcalc cuts end to end: pattern files the test writes, read into widths, estimates and
// integrated directivity, and the faults of files and of the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "harness.h"

namespace e2e::beamcalc_cuts {
namespace {

const std::string program = BEAMCALC_PATH;
constexpr double pi = 3.14159265358979323846;

run_result cuts(std::vector<std::string> args) {
  run_options options;
  options.args = {"cuts"};
  options.args.insert(options.args.end(), args.begin(), args.end());
  return run(program, options);
}

double attenuation(double power) {
  return power > 1e-10 ? -10 * std::log10(power) : 100.0;
}

// A panel: cos^q power ahead and nothing behind, q_h in the horizontal cut and q_v in the
// vertical one, as an MSI file sampled every degree.
std::string panel_msi(double q_h, double q_v, const std::string& header) {
  std::string text = header + "HORIZONTAL 360\r\n";
  auto power = [](double q, int a) {
    double t = (a <= 180 ? a : a - 360) * pi / 180;
    return std::fabs(t) < pi / 2 ? std::pow(std::cos(t), q) : 0.0;
  };
  char line[64];
  for (int a = 0; a < 360; ++a) {
    std::snprintf(line, sizeof line, "%d %.4f\r\n", a, attenuation(power(q_h, a)));
    text += line;
  }
  text += "VERTICAL 360\r\n";
  for (int a = 0; a < 360; ++a) {
    std::snprintf(line, sizeof line, "%d\t%.4f\r\n", a, attenuation(power(q_v, a)));
    text += line;
  }
  return text;
}

// The number after "key": in a JSON line, or NaN for null.
double json_number(const std::string& line, const std::string& key) {
  std::size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return -1e9;
  std::string rest = line.substr(at + key.size() + 3);
  if (rest.rfind("null", 0) == 0) return std::nan("");
  return std::stod(rest);
}

struct Files {
  temp_dir dir;
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir.file(name), std::ios::binary) << text;
    return dir.file(name);
  }
};

// The widths at 3 dB of cos^q power lie where cos^q t = 1/2; the estimates are those of the set
// the two widths make, the E-plane taken from the vertical cut.
TEST(beamcalc_cuts, widths_estimates_and_directivity_of_a_panel) {
  Files f;
  std::string path = f.write("panel.msi", panel_msi(4, 8, "NAME Panel\r\nGAIN 10.5 dBi\r\n"));
  run_result r = cuts({"-f", "json", "-d", "6", "--level", "3", path});
  ASSERT_EQ(status_text(r), "exit 0") << r.err;
  const std::string& line = r.out;
  double h = 2 * std::acos(std::pow(0.5, 1.0 / 4)) * 180 / pi;
  double v = 2 * std::acos(std::pow(0.5, 1.0 / 8)) * 180 / pi;
  EXPECT_NEAR(json_number(line, "horizontal_deg"), h, 0.2);
  EXPECT_NEAR(json_number(line, "vertical_deg"), v, 0.2);
  EXPECT_NE(line.find("\"e_plane\":\"vertical\""), std::string::npos);
  EXPECT_NE(line.find("\"name\":\"Panel\""), std::string::npos);
  // The separable rule's closed form for cos^q_h(az) cos^q_v(el) ahead:
  // 4 pi / (B(q_h) B'(q_v)), integrals of cos^q over (-pi/2, pi/2) and of cos^(q+1).
  auto integral = [](double q) {
    return std::sqrt(pi) * std::tgamma((q + 1) / 2) / std::tgamma(q / 2 + 1);
  };
  double separable = 10 * std::log10(4 * pi / (integral(4) * integral(9)));
  EXPECT_NEAR(json_number(line, "directivity_separable_dbi"), separable, 0.01);
  double d = json_number(line, "directivity_elliptical_dbi");
  EXPECT_NEAR(json_number(line, "efficiency_elliptical_percent"),
              100 * std::pow(10, (10.5 - d) / 10), 0.01);
  EXPECT_EQ(json_number(line, "gain_dbi"), 10.5);

  // The same set typed into beamcalc gives the same estimates.
  char e_text[32], h_text[32];
  std::snprintf(e_text, sizeof e_text, "%.2f", json_number(line, "vertical_deg"));
  std::snprintf(h_text, sizeof h_text, "%.2f", json_number(line, "horizontal_deg"));
  run_options direct;
  direct.args = {"-f", "json", e_text, h_text, "3"};
  std::string typed = run(program, direct).out;
  EXPECT_NEAR(json_number(typed, "cos_n_dbi"), json_number(line, "cos_n_dbi"), 0.02);

  // Swapping the planes swaps the widths in the estimates, not in the widths' columns.
  r = cuts({"-f", "json", "--level", "3", "--e-plane", "horizontal", path});
  EXPECT_NE(r.out.find("\"e_plane\":\"horizontal\""), std::string::npos);
  EXPECT_NEAR(json_number(r.out, "horizontal_deg"), h, 0.2);
}

TEST(beamcalc_cuts, default_levels_and_formats) {
  Files f;
  std::string path = f.write("p.msi", panel_msi(4, 8, "GAIN 8\r\n"));
  run_result r = cuts({"-f", "csv", path});
  ASSERT_EQ(status_text(r), "exit 0") << r.err;
  std::vector<std::string> lines;
  for (std::size_t at = 0, lf; (lf = r.out.find('\n', at)) != std::string::npos; at = lf + 1)
    lines.push_back(r.out.substr(at, lf - at));
  ASSERT_EQ(lines.size(), 3u);  // header, 3 dB, 10 dB
  EXPECT_EQ(lines[0],
            "file,name,level_db,horizontal_deg,vertical_deg,e_plane,cardioid_dbi,gaussian_dbi,"
            "cos_n_dbi,dipole_null_dbi,kraus_dbi,tai_pereira_dbi,directivity_separable_dbi,"
            "directivity_elliptical_dbi,gain_dbi,efficiency_percent,"
            "efficiency_separable_percent,efficiency_elliptical_percent,notes");
  EXPECT_NE(lines[1].find(",3.00,"), std::string::npos);
  EXPECT_NE(lines[2].find(",10.00,"), std::string::npos);
  // A gain without a unit is dBd, 2.15 dB more in dBi, with a note saying so.
  EXPECT_NE(lines[1].find(",10.15,"), std::string::npos);
  EXPECT_NE(lines[1].find("dBd"), std::string::npos);
  EXPECT_NE(lines[2].find("holds only at 3 dB"), std::string::npos);
}

// A partial cut has widths where its sides fall far enough, and no integrated directivity.
TEST(beamcalc_cuts, a_partial_csv_cut) {
  Files f;
  std::string text = "angle,e_db,h_db\n";
  for (int a = -60; a <= 60; a += 2) {
    double t = a * pi / 180;
    text += std::to_string(a) + "," + std::to_string(10 * std::log10(std::pow(std::cos(t), 6))) +
            "," + std::to_string(10 * std::log10(std::pow(std::cos(t), 2))) + "\n";
  }
  std::string path = f.write("part.csv", text);
  run_result r = cuts({"-f", "json", "--level", "3", "--level", "20", path});
  ASSERT_EQ(status_text(r), "exit 0") << r.err;
  std::string first = r.out.substr(0, r.out.find('\n'));
  std::string second = r.out.substr(r.out.find('\n') + 1);
  EXPECT_TRUE(std::isnan(json_number(first, "directivity_separable_dbi")));
  EXPECT_NE(first.find("only part of the circle"), std::string::npos);
  EXPECT_GT(json_number(first, "vertical_deg"), 0);
  // cos^2 ahead never falls 20 dB within +-60 degrees: no width, and the reason.
  EXPECT_TRUE(std::isnan(json_number(second, "horizontal_deg")));
  EXPECT_NE(second.find("horizontal: "), std::string::npos);
}

// A bad file is named with its line and ends with status 1; the other files go on.
TEST(beamcalc_cuts, a_bad_file_is_named_and_the_others_go_on) {
  Files f;
  std::string good = f.write("good.msi", panel_msi(4, 8, ""));
  std::string bad_text = panel_msi(4, 8, "");
  bad_text.replace(bad_text.find("\r\n10 "), 4, "\r\n1x ");
  std::string bad = f.write("bad.msi", bad_text);
  std::string short_text = "HORIZONTAL 3\n0 0\n1 1\n2 2\nVERTICAL 3\n0 0\n1 1\n2 2\n";
  std::string few = f.write("few.msi", short_text);
  run_result r = cuts({"-f", "csv", bad, good, few, f.dir.file("none.msi")});
  EXPECT_EQ(status_text(r), "exit 1");
  std::vector<std::string> err;
  for (std::size_t at = 0, lf; (lf = r.err.find('\n', at)) != std::string::npos; at = lf + 1)
    err.push_back(r.err.substr(at, lf - at));
  ASSERT_EQ(err.size(), 3u) << r.err;
  EXPECT_EQ(err[0].rfind("beamcalc: " + bad + ":12: ", 0), 0u) << err[0];
  EXPECT_EQ(err[1].rfind("beamcalc: " + few + ":", 0), 0u) << err[1];
  EXPECT_EQ(err[2], "beamcalc: " + f.dir.file("none.msi") + ": No such file or directory");
  EXPECT_NE(r.out.find(good + ","), std::string::npos);
}

TEST(beamcalc_cuts, usage_errors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{}, "no pattern file given"},
      {{"--e-plane", "up", "x"}, "--e-plane takes vertical or horizontal, not 'up'"},
      {{"--level", "0", "x"}, "--level: level must be above 0 and below 360 dB"},
      {{"--level", "360", "x"}, "--level: level must be above 0 and below 360 dB"},
      {{"--level", "-360", "x"}, "--level: level must be above 0 and below 360 dB"},
      {{"--level", "1e9", "x"}, "--level: level must be above 0 and below 360 dB"},
      {{"--level", "abc", "x"}, "--level: 'abc' is not a number"},
      {{"--format", "xml", "x"}, "unknown format 'xml' (table, csv or json)"},
  };
  for (const Case& c : cases) {
    run_result r = cuts(c.args);
    EXPECT_EQ(status_text(r), "exit 2") << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("beamcalc: ") + c.message +
                         "\nTry 'beamcalc cuts --help' for more information.\n");
  }
}

}  // namespace
}  // namespace e2e::beamcalc_cuts

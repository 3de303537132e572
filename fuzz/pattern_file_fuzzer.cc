// Pattern files over arbitrary bytes: every input is either refused at a line within it, or read
// into cuts that keep the cuts' rules (at least 8 samples, finite levels, angles strictly
// increasing over less than a full circle); the beamwidths and directivities of cuts read are
// then finite and consistent, and a full-circle pattern is never less directive than isotropic.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "beamcalc/cut_beamwidth.h"
#include "beamcalc/cut_directivity.h"
#include "beamcalc/pattern_file.h"
#include "fuzz/fuzz_support.h"

namespace {

using beamcalc::Cut;

std::size_t line_count(std::string_view text) {
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return !text.empty() && text.back() != '\n' ? lines + 1 : lines;
}

void check_cut(const Cut& cut, const char* which) {
  const std::string name = which;
  fuzz::check(cut.angle_deg.size() == cut.level_db.size(), "a cut has a level for every angle",
              name);
  fuzz::check(cut.angle_deg.size() >= beamcalc::min_samples, "a cut has at least 8 samples",
              name + " has " + std::to_string(cut.angle_deg.size()));
  for (std::size_t i = 0; i < cut.angle_deg.size(); ++i) {
    fuzz::check(std::isfinite(cut.angle_deg[i]) && std::isfinite(cut.level_db[i]),
                "angles and levels are finite", name);
    if (i > 0)
      fuzz::check(cut.angle_deg[i] > cut.angle_deg[i - 1], "angles increase strictly", name);
  }
  double span = static_cast<double>(cut.angle_deg.back()) - cut.angle_deg.front();
  fuzz::check(span < 360, "a cut spans less than the full circle", name);
}

void check_width(const Cut& cut, double level) {
  beamcalc::Beamwidth w = beamcalc::beamwidth(cut, level);
  if (!w.width_deg) {
    fuzz::check(w.fault != beamcalc::WidthFault::none, "a missing width has a reason");
    fuzz::check(!beamcalc::width_fault_text(w, level).empty(), "a missing width has a text");
    return;
  }
  double width = *w.width_deg;
  fuzz::check(w.fault == beamcalc::WidthFault::none, "a width has no fault");
  fuzz::check(width >= 0 && width <= 360, "a width lies in [0, 360]", std::to_string(width));
  fuzz::check(w.lower_edge_deg <= w.peak_deg && w.peak_deg <= w.higher_edge_deg,
              "the edges lie either side of the peak");
  fuzz::check(w.peak_deg - w.lower_edge_deg <= 180.001 && w.higher_edge_deg - w.peak_deg <= 180.001,
              "each edge lies within half the circle of the peak");
  double spread = static_cast<double>(w.higher_edge_deg) - w.lower_edge_deg;
  fuzz::check(std::fabs(spread - width) <= 1e-3 * (1 + width), "the width spans the two edges",
              std::to_string(spread) + " against " + std::to_string(width));
}

void check_directivity(const beamcalc::PatternFile& file) {
  beamcalc::IntegratedDirectivity d = beamcalc::integrate_cuts(file);
  if (!file.horizontal.full_circle || !file.vertical.full_circle) {
    fuzz::check(!d.separable_dbi && !d.elliptical_dbi && !d.note.empty(),
                "partial cuts give no directivity, with a note");
    return;
  }
  fuzz::check(d.separable_dbi && d.elliptical_dbi, "full-circle cuts give both directivities");
  for (float dbi : {*d.separable_dbi, *d.elliptical_dbi})
    fuzz::check(std::isfinite(dbi) && dbi >= -1e-4f, "a directivity is finite and at least 0 dBi",
                std::to_string(dbi));
  if (file.gain_dbi)
    for (const auto& e : {d.separable_efficiency_percent, d.elliptical_efficiency_percent})
      fuzz::check(!e || (std::isfinite(*e) && *e >= 0), "an efficiency is finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  beamcalc::PatternFile file;
  beamcalc::ReadError error;
  if (!beamcalc::read_pattern(text, &file, &error)) {
    std::size_t last = std::max<std::size_t>(line_count(text), 1);
    fuzz::check(error.line >= 1 && error.line <= last, "a refusal names a line of the input",
                std::to_string(error.line) + " of " + std::to_string(last));
    fuzz::check(!error.message.empty(), "a refusal says what is wrong");
    return 0;
  }
  check_cut(file.horizontal, "horizontal");
  check_cut(file.vertical, "vertical");
  if (file.format == beamcalc::PatternFormat::msi) {
    fuzz::check(file.horizontal.full_circle && file.vertical.full_circle,
                "MSI cuts go round the full circle");
    fuzz::check(file.horizontal.angle_deg.front() >= 0 && file.horizontal.angle_deg.back() < 360,
                "MSI horizontal angles lie in [0, 360)");
    fuzz::check(file.vertical.angle_deg.front() > -180 && file.vertical.angle_deg.back() <= 180,
                "MSI elevations lie in (-180, 180]");
  } else {
    fuzz::check(file.horizontal.angle_deg == file.vertical.angle_deg &&
                    file.horizontal.full_circle == file.vertical.full_circle,
                "CSV cuts share their angles");
  }
  if (file.gain_dbi) fuzz::check(std::isfinite(*file.gain_dbi), "a stated gain is finite");
  for (const Cut* cut : {&file.horizontal, &file.vertical})
    for (double level : {3.0, 10.0, 40.0}) check_width(*cut, level);
  check_directivity(file);
  return 0;
}

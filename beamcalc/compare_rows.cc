#include "beamcalc/compare_rows.h"

#include <string>

#include "beamcalc/set_line.h"
#include "beamcalc/sphere_grid.h"
#include "beamcalc/text_escape.h"
#include "patterns/principal_cuts.h"
#include "patterns/sphere_directivity.h"

namespace beamcalc {

namespace {

constexpr Column columns[] = {{"file", "", ""},
                              {"frequency_mhz", "", ""},
                              {"method", "method", ""},
                              {"mean_abs_error_db", "mean_error", "dB"},
                              {"max_abs_error_db", "max_error", "dB"},
                              {"mean_abs_error_20db_db", "mean_20db", "dB"},
                              {"max_abs_error_20db_db", "max_20db", "dB"},
                              {"directivity_dbi", "directivity", "dBi"},
                              {"directivity_delta_db", "delta", "dB"},
                              notes_column};
constexpr int column_count = sizeof columns / sizeof columns[0];

Cell optional_cell(std::optional<float> x) {
  return x ? figure_cell(*x) : Cell{};
}

SphereComparison compare_method(const patterns::SpherePattern& sphere,
                                const patterns::PrincipalCuts& cuts, std::optional<double> step,
                                std::optional<float> directivity, patterns::Reconstruction method) {
  SphereComparison c;
  c.method = method;
  std::string name(patterns::reconstruction_name(method));
  std::optional<patterns::SpherePattern> rebuilt;
  if (!cuts.horizontal.full_circle || !cuts.vertical.full_circle)
    c.notes.push_back(name + ": the principal cuts do not go round the full circle");
  else if (!step)
    c.notes.push_back(name + ": the grid's thetas are no whole number of steps over 180 degrees");
  else
    rebuilt = patterns::reconstruct(method, cuts.horizontal, cuts.vertical, *step);
  if (!rebuilt) {
    if (c.notes.empty()) c.notes.push_back(name + ": no reconstruction at the grid's step");
    return c;
  }
  patterns::SpherePattern on_grid = resampled(*rebuilt, sphere);
  c.errors = patterns::compare_patterns(sphere, on_grid);
  if (!c.errors) c.notes.push_back(name + ": no comparison without a peak with a field");
  patterns::SphereDirectivity d = patterns::sphere_directivity(on_grid);
  c.directivity_dbi = d.directivity_dbi;
  if (d.directivity_dbi && directivity) c.delta_db = *d.directivity_dbi - *directivity;
  c.notes.insert(c.notes.end(), rebuilt->notes.begin(), rebuilt->notes.end());
  return c;
}

// The table's line that heads a sphere's block: the file, its frequency and its directivity.
std::string block_line(const Output& output, std::string_view path,
                       const patterns::SpherePattern& sphere, const SphereComparisons& c) {
  auto text = [&](std::optional<float> x) {
    return x ? figure_text(*x, output.decimals) : std::string("-");
  };
  std::string out = visible_text(path);
  if (sphere.frequency_mhz)
    out += " at " + number_text(static_cast<float>(*sphere.frequency_mhz)) + " MHz";
  return out + ": sphere " + text(c.directivity_dbi) + " dBi, error estimate " + text(c.error_db) +
         " dB\n";
}

}  // namespace

SphereComparisons compare_sphere(const patterns::SpherePattern& sphere) {
  SphereComparisons out;
  patterns::SphereDirectivity d = patterns::sphere_directivity(sphere);
  out.directivity_dbi = d.directivity_dbi;
  out.error_db = d.error_db;
  patterns::PrincipalCuts cuts = patterns::principal_cuts(sphere);
  std::optional<double> step = grid_step(sphere);
  for (patterns::Reconstruction method : patterns::reconstructions)
    out.methods.push_back(compare_method(sphere, cuts, step, d.directivity_dbi, method));
  return out;
}

std::string compare_header_text(const Output& output) {
  return output.format == Format::table ? "" : header_text(output, columns);
}

std::string compare_sphere_text(Output& output, std::string_view path,
                                const patterns::SpherePattern& sphere,
                                const SphereComparisons& comparisons) {
  std::string text;
  if (output.format == Format::table)
    text = block_line(output, path, sphere, comparisons) + header_text(output, columns);
  for (const SphereComparison& c : comparisons.methods) {
    Cell cells[column_count];
    Cell* cell = cells;
    *cell++ = text_cell(path);
    *cell++ =
        sphere.frequency_mhz ? number_cell(static_cast<float>(*sphere.frequency_mhz)) : Cell{};
    *cell++ = text_cell(patterns::reconstruction_name(c.method));
    std::optional<patterns::SphereErrors> e = c.errors;
    *cell++ = e ? figure_cell(static_cast<float>(e->mean_abs_db)) : Cell{};
    *cell++ = e ? figure_cell(static_cast<float>(e->max_abs_db)) : Cell{};
    *cell++ = e ? figure_cell(static_cast<float>(e->mean_abs_20db_db)) : Cell{};
    *cell++ = e ? figure_cell(static_cast<float>(e->max_abs_20db_db)) : Cell{};
    *cell++ = optional_cell(c.directivity_dbi);
    *cell++ = optional_cell(c.delta_db);
    std::vector<std::string_view> notes(sphere.notes.begin(), sphere.notes.end());
    notes.insert(notes.end(), c.notes.begin(), c.notes.end());
    append_row(output, columns, Row{cells, notes}, text);
  }
  return text;
}

}  // namespace beamcalc

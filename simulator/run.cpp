#include "run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <string_view>

#include "formats/condition_limits.h"
#include "formats/console_io.h"
#include "formats/edit_format.h"
#include "formats/text_error.h"

#include "interaction.h"
#include "phantom.h"

namespace photrak {
namespace {

constexpr float kDetectorDiscArea = kPi * kDetectorRadiusSquared;  // cm^2
constexpr float kGridDiscArea = kPi * kGridRadiusSquared;          // cm^2
// A tally holds the disc at +x and its mirror at -x: one disc is half.
constexpr float kPerDisc = 0.5f;

std::string InFolder(const std::string& folder, const char* name) {
  return folder.empty() ? std::string(name) : folder + "/" + name;
}

[[noreturn]] void Refuse(const char* file, int line, const std::string& what) {
  throw formats::InputError(file, line, what);
}

// An entrance air kerma per cm^2 out of single-precision range: an area
// that underflows makes it overflow (the field is too small), one that
// overflows makes it vanish (too large). The axis named is the smaller or
// the larger one.
[[noreturn]] void RefuseFieldArea(const formats::SimulationConditionsRecord& c, bool too_small) {
  const float long_axis = c.field_long_axis;
  const float short_axis = c.field_short_axis;
  char what[160];
  std::snprintf(what, sizeof what,
                "the field of %g x %g cm is too %s: the entrance air kerma per cm^2 is out of "
                "single-precision range",
                static_cast<double>(long_axis), static_cast<double>(short_axis),
                too_small ? "small" : "large");
  const bool long_at_fault = too_small ? long_axis <= short_axis : long_axis >= short_axis;
  Refuse(formats::kSimulationConditionsName, long_at_fault ? c.lines[2] : c.lines[3], what);
}

// photrak's report of a condition that its result file cannot hold or
// that gives the geometry no meaning (formats/condition_limits.h).
std::string ConditionFaultText(const formats::ConditionFault& fault, float value) {
  using Condition = formats::ConditionFault::Condition;
  using Kind = formats::ConditionFault::Kind;
  struct Named {
    const char* name;
    const char* unit;
    bool filtration;  // else a length, voltage or angle
  };
  // In the order of ConditionFault::Condition.
  static constexpr Named kNamed[] = {
      {"", "", false},
      {"the phantom thickness", "cm", false},
      {"the focus-to-surface distance", "cm", false},
      {"the field's long axis", "cm", false},
      {"the field's short axis", "cm", false},
      {"the tube voltage", "kV", false},
      {"the target angle", "degrees", false},
      {"the inherent filtration", "mm", true},
      {"the aluminium filter", "mm", true},
      {"the copper filter", "mm", true},
  };
  static_assert(std::size(kNamed) == static_cast<std::size_t>(Condition::CuFilter) + 1);
  const Named& named = kNamed[static_cast<std::size_t>(fault.condition)];
  const bool geometry = fault.condition == Condition::PhantomThickness ||
                        fault.condition == Condition::FocusSurfaceDistance;
  char text[240];
  if (fault.kind == Kind::NotAboveZero && geometry)
    std::snprintf(text, sizeof text,
                  "%s must be above 0 cm as the result file writes it, with one decimal (at least "
                  "0.05 cm), not %g cm",
                  named.name, static_cast<double>(value));
  else if (fault.kind == Kind::NotAboveZero)
    std::snprintf(text, sizeof text, "%s must be above 0 cm", named.name);
  else if (fault.kind == Kind::TooLarge)
    std::snprintf(
        text, sizeof text, "%s of %g %s is too large: the result file holds at most %g %s there",
        named.name, static_cast<double>(value), named.unit,
        named.filtration ? formats::kLargestFiltration : formats::kLargestLength, named.unit);
  else
    std::snprintf(text, sizeof text,
                  "%s of %g %s lies too far below 0: the result file holds at least %g %s there",
                  named.name, static_cast<double>(value), named.unit,
                  named.filtration ? formats::kSmallestFiltration : formats::kSmallestLength,
                  named.unit);
  return text;
}

struct ClockTime {
  std::int32_t hours = 0, minutes = 0, seconds = 0;
};

ClockTime LocalClock() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

RunInputs ReadRunInputs(const std::string& folder) {
  RunInputs in;
  in.phantom = formats::read_phantom_table(InFolder(folder, formats::kPhantomTableName));
  in.mu_en_air = formats::read_mu_en_air(InFolder(folder, formats::kMuEnAirTableName));
  in.conditions =
      formats::read_simulation_conditions(InFolder(folder, formats::kSimulationConditionsName));
  in.spectrum = formats::read_spectrum_file(InFolder(folder, formats::kSpectrumFileName), true);
  return in;
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

const char* SystemFileNamed(const std::string& name) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto same = [&](const char* system) {
    const std::string_view s(system);
    if (s.size() != name.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (lower(s[i]) != lower(name[i])) return false;
    return true;
  };
  for (const char* table : formats::kDataTableNames)
    if (same(table)) return table;
  for (const char* work : formats::kWorkFileNames)
    if (same(work)) return work;
  return nullptr;
}

namespace {

// The conditions' refusals: the result name, the lengths and the count.
void CheckConditions(const formats::SimulationConditionsRecord& c) {
  const char* file = formats::kSimulationConditionsName;
  if (!IsPlainFileName(c.result_file_name))
    Refuse(file, 6,
           "the result name \"" + c.result_file_name +
               "\" is not a plain file name (no path, not \".\" or \"..\", not empty)");
  if (const char* system = SystemFileNamed(c.result_file_name))
    Refuse(file, 6,
           "the result name \"" + c.result_file_name + "\" is the name of the system's file \"" +
               system + (c.result_file_name == system ? "\"" : "\" (letter case aside)") +
               ", which the result would replace");
  const formats::ConditionFault fault = formats::find_conditions_fault(c);
  if (fault.kind != formats::ConditionFault::Kind::None) {
    const float values[] = {c.phantom_thickness, c.focus_surface_distance, c.field_long_axis,
                            c.field_short_axis};
    const auto n = static_cast<std::size_t>(fault.condition) -
                   static_cast<std::size_t>(formats::ConditionFault::Condition::PhantomThickness);
    Refuse(file, fault.line, ConditionFaultText(fault, values[n]));
  }
  if (!(c.history_count >= 1.0f))
    Refuse(file, c.lines[4], "the number of histories must be at least 1");
}

// The tube's values, which the result file repeats.
void CheckTube(const formats::SpectrumRecord& spectrum) {
  const formats::ConditionFault fault = formats::find_tube_fault(spectrum);
  if (fault.kind != formats::ConditionFault::Kind::None) {
    const auto n = static_cast<std::size_t>(fault.condition) -
                   static_cast<std::size_t>(formats::ConditionFault::Condition::TubeVoltage);
    Refuse(formats::kSpectrumFileName, fault.line, ConditionFaultText(fault, spectrum.tube[n]));
  }
}

// The spectrum refused, normalised and the count shared out over its bins
// as formats/history_share.h says.
formats::HistoryShare ShareHistories(const formats::BinArrayF& spectrum, float history_count,
                                     int count_line) {
  formats::refuse_spectrum_fault(formats::find_spectrum_fault(spectrum));
  formats::HistoryShare share = formats::share_histories(spectrum, history_count);
  if (share.overfull_bin != 0)
    Refuse(formats::kSimulationConditionsName, count_line,
           "bin " + std::to_string(share.overfull_bin) +
               " would get 2^31 or more histories, more than one bin can count; ask for fewer");
  if (!share.any_photon)
    Refuse(formats::kSimulationConditionsName, count_line,
           "the number of histories is so small that no energy bin gets a photon");
  return share;
}

// The first bin of the largest weight as read (before the normalisation,
// whose rounding could make two bins equal).
int PeakBin(const formats::BinArrayF& spectrum) {
  float largest = 0.0f;
  int peak = 0;
  for (int i = 1; i <= kBins; ++i) {
    if (spectrum[i] > largest) {
      largest = spectrum[i];
      peak = i;
    }
  }
  return peak;
}

// The phantom table's refusals, for photons up to the top of the spectrum.
void CheckPhantomTable(const formats::PhantomTable& phantom, int last_bin) {
  const float top_energy = kKeVPerBin * static_cast<float>(last_bin);
  if (auto fault = CheckCrossSectionTable(phantom, top_energy))
    Refuse(formats::kPhantomTableName, fault->row > 0 ? fault->row + 2 : 1, fault->message);
  if (auto fault = CheckFormFactorTable(phantom))
    Refuse(formats::kPhantomTableName, phantom.rows + 2 + fault->row,
           "form-factor table: " + fault->message);
}

// Entrance air kerma per cm^2 of the field: the sum over the simulated
// bins of mu_en(air) * weight * E * count, E = bin * kKeVPerBin, over the
// field's area. Each refusal names the input that makes it fail, since a
// run that could not be normalised would be lost.
float EntranceKerma(const formats::BinArrayF& mu_en_air, const formats::BinArrayF& weights,
                    const formats::SimulationConditionsRecord& c) {
  float kerma = 0.0f;
  int first_filled = 0;  // the first simulated bin with weight
  for (int ie = kFirstSimulatedBin; ie <= kBins; ++ie) {
    if (weights[ie] != 0.0f) {
      kerma += mu_en_air[ie] * weights[ie] * static_cast<float>(ie) * c.history_count * kKeVPerBin;
      if (!std::isfinite(kerma))
        Refuse(formats::kMuEnAirTableName, ie,
               "this air coefficient is so large that the entrance air kerma overflows");
      if (first_filled == 0) first_filled = ie;
    }
  }
  if (!(kerma > 0.0f))
    Refuse(formats::kMuEnAirTableName, first_filled,
           "the air coefficients of the bins that the spectrum fills, from this one on, give no "
           "entrance air kerma above 0");
  const float field_area = c.field_short_axis * c.field_long_axis;
  kerma = kerma / field_area;
  if (!std::isnormal(kerma)) RefuseFieldArea(c, std::isinf(kerma));
  return kerma;
}

TransportSetup MakeTransportSetup(const RunInputs& in) {
  const auto& c = in.conditions;
  TransportSetup s;
  s.geometry = MakePhantomGeometry(c.phantom_thickness);
  s.cross_sections = MakeCrossSectionTable(in.phantom);
  s.form_factor = MakeFormFactorTable(in.phantom);
  s.mu_en_air = in.mu_en_air;
  s.focus_surface_distance = c.focus_surface_distance;
  s.field_short_axis = c.field_short_axis;
  s.field_long_axis = c.field_long_axis;
  return s;
}

// Items 1..10 of the result's conditions.
std::array<float, 11> ResultConditions(const RunInputs& in) {
  const auto& c = in.conditions;
  const auto& tube = in.spectrum.tube;
  return {0.0f,
          c.phantom_thickness,
          c.focus_surface_distance,
          c.field_long_axis,
          c.field_short_axis,
          tube[0],
          tube[1],
          tube[2],
          tube[3],
          tube[4],
          c.history_count};
}

}  // namespace

PreparedRun PrepareRun(const RunInputs& in) {
  const auto& c = in.conditions;
  CheckConditions(c);
  CheckTube(in.spectrum);
  const formats::HistoryShare share =
      ShareHistories(in.spectrum.relative_fluence, c.history_count, c.lines[4]);
  CheckPhantomTable(in.phantom, share.last_bin);
  PreparedRun run;
  run.result_name = c.result_file_name;
  run.history_count = c.history_count;
  run.weights = share.weights;
  run.photons = share.photons;
  run.last_bin = share.last_bin;
  run.peak_bin = PeakBin(in.spectrum.relative_fluence);
  run.entrance_kerma = EntranceKerma(in.mu_en_air, share.weights, c);
  run.setup = MakeTransportSetup(in);
  run.conditions = ResultConditions(in);
  return run;
}

void RunBin(const PreparedRun& run, int bin, LaggedFibonacciRng& rng, Tallies& tallies) {
  const std::int32_t n = run.photons[bin];
  if (n <= 0) return;
  const float e = kKeVPerBin * static_cast<float>(bin);
  const CrossSections start = LookupCrossSections(run.setup.cross_sections, e);
  for (std::int32_t h = 0; h < n; ++h) TrackPhoton(run.setup, e, start, rng, tallies);
}

formats::ScatterResult NormaliseResult(const PreparedRun& run, const Tallies& tallies,
                                       std::vector<int>* empty_angles) {
  formats::ScatterResult r;
  r.primary = run.weights;
  r.peak_bin_photons = run.weights[run.peak_bin] * run.history_count;
  r.entrance_kerma = run.entrance_kerma;

  const float grid_factor = kPerDisc / kGridDiscArea;
  const float angle_factor = kPerDisc / kDetectorDiscArea;
  for (int k = 1; k <= kAngles; ++k) {
    const auto& counts = tallies.scatter_count[k];
    float largest = 0.0f;
    float sum = 0.0f;
    for (int i = 1; i <= kBins; ++i) {
      if (counts[i] > largest) largest = counts[i];
      sum += counts[i];
    }
    if (sum > 0.0f) {
      for (int i = 1; i <= kBins; ++i) r.scatter[k][i] = counts[i] / sum;
    } else if (empty_angles) {
      // No photon: its spectrum stays 0, which every reader can take.
      empty_angles->push_back(k);
    }
    r.peak_count[k] = kPerDisc * largest;
    r.raw_angle_kerma[k] = angle_factor * tallies.angle_kerma_sum[k];
    r.angle_kerma[k] = r.raw_angle_kerma[k] / run.entrance_kerma;
  }
  for (int l = 1; l <= kGrid; ++l)
    for (int j = 1; j <= kGrid; ++j)
      r.grid[l][j] = tallies.kerma_grid_sum[j][l] * grid_factor / run.entrance_kerma;
  r.conditions = run.conditions;
  return r;
}

void RunSimulation() {
  LaggedFibonacciRng rng;  // seeded first, before anything is read
  const PreparedRun run = PrepareRun(ReadRunInputs());
  // Before the user is asked for anything: a result that cannot be written,
  // or for which the disk has no room, must not cost a run. The room stays
  // taken, in a temporary file beside the result, until the result is
  // written there.
  formats::check_output_writable(run.result_name);
  formats::OutputFile result_file(run.result_name);
  result_file.reserve(formats::kScatterResultBytes);
  Tallies tallies;  // zeroed

  static const formats::EditFormat start_format("(' ',' Start time =',I2,':',I2,':',I2)");
  static const formats::EditFormat progress_format("(' ',I3,' / ',I3)");
  static const formats::EditFormat finish_format("(' ',' Finish time =',I2,':',I2,':',I2)");

  formats::console_text(" ");
  formats::console_text(" ");
  formats::console_text("      ***  Monte Carlo Simulation  ***");
  formats::console_text(" ");
  formats::console_text("   Calculation of side scattered radiation");
  formats::console_text("          of the irradiated object");
  formats::console_text(" ");
  formats::console_text("  ---  Push Enter key to calculation start ---");
  formats::console_wait();

  formats::console_text(" <<< Monte Carlo Simulation >>>");
  const ClockTime start = LocalClock();
  formats::console_record(start_format, {start.hours, start.minutes, start.seconds});
  for (int ie = kFirstSimulatedBin; ie <= run.last_bin; ++ie) {
    formats::console_record(progress_format, {std::int32_t{ie}, std::int32_t{run.last_bin + 1}});
    RunBin(run, ie, rng, tallies);
  }
  // The start time again: the progress lines have scrolled the first one
  // out of the terminal window, and here it stands with the finish time
  // below it in the window's last lines.
  formats::console_text(" ");
  formats::console_record(start_format, {start.hours, start.minutes, start.seconds});
  formats::console_text(" ");

  std::vector<int> empty_angles;
  const formats::ScatterResult result = NormaliseResult(run, tallies, &empty_angles);
  for (int k : empty_angles)
    std::cerr << "photrak: no photon reached the " << formats::angle_degrees(k)
              << " degree detector; its spectrum and air kerma are written as 0\n";
  formats::write_scatter_result(result_file, result);

  const ClockTime finish = LocalClock();
  formats::console_record(finish_format, {finish.hours, finish.minutes, finish.seconds});
  formats::console_text(" ");
  formats::console_text("  ---     Result was saved     ---");
  formats::console_text(kPushEnterText);
  formats::console_wait();
  formats::normal_end();
}

}  // namespace photrak

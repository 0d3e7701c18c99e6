#pragma once
// The whole run of photrak: the four input files, the console dialogue,
// the histories bin by bin, the normalisation and the result file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/data_tables.h"
#include "formats/history_share.h"
#include "formats/work_files.h"

#include "lagged_fibonacci_rng.h"
#include "scoring.h"
#include "transport.h"

namespace photrak {

using formats::kFirstSimulatedBin;  // 5 keV, the energy cut-off
using formats::kMaxBinPhotons;      // 2^31: a bin's count is 32-bit
// The prompt before the last wait for Enter.
inline constexpr const char* kPushEnterText = "  ---      Push Enter key      ---";

// What the run reads before it asks the user for anything.
struct RunInputs {
  formats::PhantomTable phantom;
  formats::BinArrayF mu_en_air{};
  formats::SimulationConditionsRecord conditions;
  formats::SpectrumRecord spectrum;
};

// Reads the four files from the current folder (or `folder`), each whole,
// in the order tables, conditions, spectrum. Throws formats::InputError.
RunInputs ReadRunInputs(const std::string& folder = "");

// Everything the histories and the normalisation need, checked.
struct PreparedRun {
  TransportSetup setup;
  formats::BinArrayF weights{};                   // normalised: the primary spectrum
  std::array<std::int32_t, kBins + 1> photons{};  // photons of bin i (10..last_bin)
  int last_bin = 0;
  int peak_bin = 0;
  float history_count = 0;
  float entrance_kerma = 0;
  std::string result_name;
  std::array<float, 11> conditions{};  // result items 1..10
};

// Checks the inputs and prepares the run. Refuses, with an InputError that
// names the file and line at fault, every input that would give no sound
// result: a run that would start no history, a bin count beyond 32 bits,
// a field of no size, a spectrum or table the histories cannot use, and a
// result name that is not a plain file name in this folder.
PreparedRun PrepareRun(const RunInputs& inputs);

// Runs the histories of one energy bin.
void RunBin(const PreparedRun& run, int bin, LaggedFibonacciRng& rng, Tallies& tallies);

// Turns the tallies into the values of the result file. Angles that no
// photon reached are listed in `empty_angles` and written as zeros.
formats::ScatterResult NormaliseResult(const PreparedRun& run, const Tallies& tallies,
                                       std::vector<int>* empty_angles = nullptr);

// Whether `name` may be created in the working folder: not empty, not "."
// or "..", no path separator, no control character.
bool IsPlainFileName(const std::string& name);

// The data table or work file that `name` would replace, letter case
// aside (the working folder may ignore case); nullptr when none.
const char* SystemFileNamed(const std::string& name);

// The whole program; ends through formats::normal_end(). Errors are thrown.
[[noreturn]] void RunSimulation();

}  // namespace photrak

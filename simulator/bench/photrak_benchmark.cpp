// History rate of photrak on the default conditions (80 kV, 20 x 20 cm
// field, 60 cm focus-surface distance) and the cost of one Draw, in one run
// so that their ratio is seen. Uses the installed tables when the data
// folder holds them, the development tables otherwise.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include "lagged_fibonacci_rng.h"
#include "run.h"
#include "sample_tables.h"

namespace {

namespace fs = std::filesystem;

constexpr double kHistoriesPerPass = 1.0e6;

struct DrawCounter {
  photrak::LaggedFibonacciRng* rng;
  std::int64_t draws = 0;
  float Draw() {
    ++draws;
    return rng->Draw();
  }
};

const photrak::PreparedRun& DefaultRun() {
  static const photrak::PreparedRun run = [] {
    const fs::path dir = fs::temp_directory_path() / ("photrak_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    photrak::samples::CopyTables(dir.string());
    photrak::samples::WriteSpectrum((dir / "B_SPCTL.dat").string(), 80.0);
    photrak::samples::WriteConditions((dir / "B2F.txt").string(), kHistoriesPerPass, "bench");
    photrak::PreparedRun r = photrak::PrepareRun(photrak::ReadRunInputs(dir.string()));
    fs::remove_all(dir);
    return r;
  }();
  return run;
}

std::int64_t HistoriesPerPass(const photrak::PreparedRun& run) {
  std::int64_t n = 0;
  for (int ie = photrak::kFirstSimulatedBin; ie <= run.last_bin; ++ie) n += run.photons[ie];
  return n;
}

void BM_Draw(benchmark::State& state) {
  photrak::LaggedFibonacciRng rng;
  for (auto _ : state) benchmark::DoNotOptimize(rng.Draw());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Draw);

// One pass is the bin loop of a run of 10^6 histories on the 80 kV spectrum.
void BM_Histories80kV(benchmark::State& state) {
  const photrak::PreparedRun& run = DefaultRun();
  photrak::LaggedFibonacciRng rng;
  static photrak::Tallies tallies;
  for (auto _ : state) {
    tallies.Clear();
    for (int ie = photrak::kFirstSimulatedBin; ie <= run.last_bin; ++ie)
      photrak::RunBin(run, ie, rng, tallies);
    benchmark::DoNotOptimize(tallies.angle_kerma_sum.data());
  }
  state.SetItemsProcessed(state.iterations() * HistoriesPerPass(run));
  state.SetLabel("items = histories");
}
BENCHMARK(BM_Histories80kV)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Draws per history on the same run (one pass, counted).
void BM_DrawsPerHistory(benchmark::State& state) {
  const photrak::PreparedRun& run = DefaultRun();
  photrak::LaggedFibonacciRng rng;
  static photrak::Tallies tallies;
  DrawCounter counter{&rng};
  std::int64_t histories = 0;
  for (auto _ : state) {
    for (int ie = photrak::kFirstSimulatedBin; ie <= run.last_bin; ++ie) {
      const float e = photrak::kBinWidth * static_cast<float>(ie);
      for (std::int32_t h = 0; h < run.photons[ie]; ++h)
        photrak::TrackPhoton(run.setup, e, counter, tallies);
      histories += run.photons[ie];
    }
  }
  state.counters["draws_per_history"] =
      static_cast<double>(counter.draws) / static_cast<double>(histories);
}
BENCHMARK(BM_DrawsPerHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

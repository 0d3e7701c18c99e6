// History rate of photrak on the default conditions (80 kV, 20 x 20 cm
// field, 60 cm focus-surface distance) and the cost of one Draw, in one run
// so that their ratio is seen; and the time per call of our float
// functions against the C library's on the arguments a history gives them.
// Runs on the committed data tables.
#include <benchmark/benchmark.h>
#include <math.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "float_math.h"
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
    const fs::path dir =
        fs::temp_directory_path() / ("photrak_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    photrak::samples::WriteAll(dir.string(), kHistoriesPerPass, "bench");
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
      const float e = photrak::kKeVPerBin * static_cast<float>(ie);
      for (std::int32_t h = 0; h < run.photons[ie]; ++h)
        photrak::TrackPhoton(run.setup, e, counter, tallies);
      histories += run.photons[ie];
    }
  }
  state.counters["draws_per_history"] =
      static_cast<double>(counter.draws) / static_cast<double>(histories);
}
BENCHMARK(BM_DrawsPerHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

// One call per iteration, over arguments of the kind a history passes, so
// that Time is the time per call; ours are inlined, the library's called.
// Independent calls overlap; chained, each argument waits for the result
// before it (plus 0 times it), as in the serial steps of a history.
template <float (*F)(float), bool kChained>
void BM_FloatFunction(benchmark::State& state, const std::vector<float>& args) {
  std::size_t i = 0;
  float last = 0.0f;
  for (auto _ : state) {
    if constexpr (kChained) {
      last = F(args[i] + 0.0f * last);
      benchmark::DoNotOptimize(last);
    } else {
      benchmark::DoNotOptimize(F(args[i]));
    }
    i = (i + 1) & (args.size() - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

template <float (*Ours)(float), float (*Library)(float)>
void RegisterPair(const std::string& name, const std::vector<float>& args) {
  benchmark::RegisterBenchmark(("BM_" + name + "/ours").c_str(), BM_FloatFunction<Ours, false>,
                               args);
  benchmark::RegisterBenchmark(("BM_" + name + "/library").c_str(),
                               BM_FloatFunction<Library, false>, args);
  benchmark::RegisterBenchmark(("BM_" + name + "/ours/chained").c_str(),
                               BM_FloatFunction<Ours, true>, args);
  benchmark::RegisterBenchmark(("BM_" + name + "/library/chained").c_str(),
                               BM_FloatFunction<Library, true>, args);
}

std::vector<float> Arguments(int which) {
  std::mt19937 gen(17);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<float> v(4096);
  for (float& x : v) {
    const float u = unit(gen);
    switch (which) {
      case 0: {  // atan: sin t / cos t of a scattering angle
        const float c = 2.0f * u - 1.0f;
        x = std::sqrt(1.0f - c * c) / c;
        break;
      }
      case 1:
        x = 3.141592f * u;
        break;  // sin, cos: the angle
      case 2:
        x = 16.0f * u - 8.0f;
        break;  // exp: ln mu
      default:
        x = u > 0.0f ? u : 0.5f;
        break;  // log: a draw
    }
  }
  return v;
}

const bool kFloatFunctionsRegistered = [] {
  const std::vector<float> atan_args = Arguments(0), angle_args = Arguments(1),
                           exp_args = Arguments(2), log_args = Arguments(3);
  RegisterPair<photrak::Atan, ::atanf>("Atan", atan_args);
  RegisterPair<photrak::Sin, ::sinf>("Sin", angle_args);
  RegisterPair<photrak::Cos, ::cosf>("Cos", angle_args);
  RegisterPair<photrak::Exp, ::expf>("Exp", exp_args);
  RegisterPair<photrak::Log, ::logf>("Log", log_args);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

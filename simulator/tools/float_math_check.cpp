// Checks the float functions of float_math.h against MPFR on every float:
// prints per function the count of results that differ from the correctly
// rounded one (bitwise; NaN for NaN), the run time, the first differences,
// and the inputs whose exact value lies nearest a midpoint between two
// floats, as lines for the test's list of hard cases.
//
//   float_math_check [atan] [sin] [cos] [exp] [log] [--threads N] [--nearest N] [--step N]
//
// With no function named, all five. --step N checks only every N-th bit
// pattern, for a quick look; the proof is the run without it. sin and atan are odd and cos is even,
// exactly as the functions are built: there the reference of x also checks
// -x. Uses every core unless told otherwise.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "float_math.h"

namespace {

enum class Symmetry { kNone, kOdd, kEven };

struct Function {
  const char* name;
  float (*ours)(float);
  float (*also)(float);  // another way to the same result, or null
  int (*exact)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  Symmetry symmetry;
};

float SinOfSinCos(float x) {
  float s, c;
  photrak::SinCos(x, s, c);
  return s;
}

float CosOfSinCos(float x) {
  float s, c;
  photrak::SinCos(x, s, c);
  return c;
}

// SinCos is checked with sin and cos.
const Function kFunctions[] = {
    {"atan", photrak::Atan, nullptr, mpfr_atan, Symmetry::kOdd},
    {"sin", photrak::Sin, SinOfSinCos, mpfr_sin, Symmetry::kOdd},
    {"cos", photrak::Cos, CosOfSinCos, mpfr_cos, Symmetry::kEven},
    {"exp", photrak::Exp, nullptr, mpfr_exp, Symmetry::kNone},
    {"log", photrak::Log, nullptr, mpfr_log, Symmetry::kNone},
};

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }
float FromBits(std::uint32_t b) { return std::bit_cast<float>(b); }

bool Same(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return Bits(a) == Bits(b);
}

struct Near {
  double distance;  // from the midpoint, in units of the float spacing there
  std::uint32_t x;
  std::uint32_t result;
};

// The correctly rounded float of f(x) and how near f(x) lies to a midpoint.
class Reference {
 public:
  Reference() {
    mpfr_init2(x_, 32);
    mpfr_init2(v_, 64);
    mpfr_init2(wide_, 256);
    mpfr_init2(mid_, 64);
  }
  ~Reference() { mpfr_clears(x_, v_, wide_, mid_, static_cast<mpfr_ptr>(nullptr)); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  float Of(const Function& fn, float x, double& distance) {
    mpfr_set_flt(x_, x, MPFR_RNDN);
    fn.exact(v_, x_, MPFR_RNDN);
    distance = 1.0;
    if (!mpfr_number_p(v_) || mpfr_zero_p(v_)) return mpfr_get_flt(v_, MPFR_RNDN);
    // The 64-bit value rounds to the right float unless it sits exactly on
    // a midpoint; then the wide value decides (none such was ever seen).
    double d = MidpointDistance(v_);
    if (d == 0.0) {
      fn.exact(wide_, x_, MPFR_RNDN);
      d = MidpointDistance(wide_);
      if (d == 0.0) {
        std::fprintf(stderr, "%s(%a): exact value on a midpoint at 256 bits\n", fn.name, x);
        std::exit(2);
      }
      distance = d;
      return mpfr_get_flt(wide_, MPFR_RNDN);
    }
    distance = d;
    return mpfr_get_flt(v_, MPFR_RNDN);
  }

 private:
  // |v - midpoint| / spacing of the two floats around v.
  double MidpointDistance(mpfr_srcptr v) {
    const float down = mpfr_get_flt(v, MPFR_RNDZ);
    const float up = std::nextafter(down, mpfr_sgn(v) > 0 ? INFINITY : -INFINITY);
    if (mpfr_cmp_d(v, down) == 0) return 1.0;  // v is a float
    double spacing = std::fabs(static_cast<double>(up) - static_cast<double>(down));
    double mid = 0.5 * (static_cast<double>(up) + static_cast<double>(down));
    if (std::isinf(up)) {  // beyond the largest float: the overflow threshold
      spacing = 0x1p104;
      mid = std::copysign(0x1p128 - 0x1p103, static_cast<double>(down));
    }
    mpfr_set_d(mid_, mid, MPFR_RNDN);
    mpfr_sub(mid_, v, mid_, MPFR_RNDN);
    return std::fabs(mpfr_get_d(mid_, MPFR_RNDN)) / spacing;
  }

  mpfr_t x_, v_, wide_, mid_;
};

struct Tally {
  std::uint64_t differences = 0;
  std::uint64_t floats = 0;          // inputs
  std::uint64_t checked = 0;         // results (SinCos gives a second one)
  std::vector<std::uint32_t> wrong;  // the first few
  std::vector<Near> nearest;
};

void KeepNearest(std::vector<Near>& list, const Near& n, std::size_t keep) {
  if (keep == 0) return;
  if (list.size() < keep) {
    list.push_back(n);
    std::push_heap(list.begin(), list.end(),
                   [](const Near& a, const Near& b) { return a.distance < b.distance; });
  } else if (n.distance < list.front().distance) {
    std::pop_heap(list.begin(), list.end(),
                  [](const Near& a, const Near& b) { return a.distance < b.distance; });
    list.back() = n;
    std::push_heap(list.begin(), list.end(),
                   [](const Near& a, const Near& b) { return a.distance < b.distance; });
  }
}

Tally CheckFunction(const Function& fn, int threads, std::size_t keep, std::uint64_t step) {
  // Odd and even functions: the non-negative floats, each checking -x too.
  const std::uint64_t count = fn.symmetry == Symmetry::kNone ? (1ull << 32) : (1ull << 31);
  constexpr std::uint64_t kChunk = 1u << 16;
  std::atomic<std::uint64_t> next{0};
  std::mutex mutex;
  Tally total;
  auto work = [&] {
    Reference ref;
    Tally mine;
    for (;;) {
      const std::uint64_t start = next.fetch_add(kChunk);
      if (start >= count) break;
      for (std::uint64_t i = start; i < start + kChunk; ++i) {
        if (i % step != 0) continue;
        const float x = FromBits(static_cast<std::uint32_t>(i));
        const float ours = fn.ours(x);
        double distance = 1.0;
        const float right = std::isnan(x) ? x : ref.Of(fn, x, distance);
        auto check = [&](float input, float got, float want) {
          ++mine.checked;
          if (!Same(got, want)) {
            ++mine.differences;
            if (mine.wrong.size() < 64) mine.wrong.push_back(Bits(input));
          }
        };
        ++mine.floats;
        check(x, ours, right);
        if (fn.also) check(x, fn.also(x), right);
        if (fn.symmetry != Symmetry::kNone) {
          ++mine.floats;
          const float neg = -x;
          const float want = fn.symmetry == Symmetry::kOdd ? -right : right;
          check(neg, fn.ours(neg), want);
          if (fn.also) check(neg, fn.also(neg), want);
        }
        if (distance < 1e-4) KeepNearest(mine.nearest, {distance, Bits(x), Bits(right)}, keep);
      }
    }
    std::lock_guard<std::mutex> lock(mutex);
    total.differences += mine.differences;
    total.checked += mine.checked;
    total.floats += mine.floats;
    total.wrong.insert(total.wrong.end(), mine.wrong.begin(), mine.wrong.end());
    for (const Near& n : mine.nearest) KeepNearest(total.nearest, n, keep);
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  std::sort(total.wrong.begin(), total.wrong.end());
  std::sort(total.nearest.begin(), total.nearest.end(),
            [](const Near& a, const Near& b) { return a.distance < b.distance; });
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  std::size_t keep = 16;
  std::uint64_t step = 1;
  std::vector<const Function*> chosen;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--threads" && i + 1 < argc) {
      threads = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--step" && i + 1 < argc) {
      step = static_cast<std::uint64_t>(std::max(1, std::atoi(argv[++i])));
    } else if (a == "--nearest" && i + 1 < argc) {
      keep = static_cast<std::size_t>(std::max(0, std::atoi(argv[++i])));
    } else {
      const Function* found = nullptr;
      for (const Function& f : kFunctions)
        if (a == f.name) found = &f;
      if (!found) {
        std::fprintf(
            stderr,
            "usage: %s [atan] [sin] [cos] [exp] [log] [--threads N] [--nearest N] [--step N]\n",
            argv[0]);
        return 2;
      }
      chosen.push_back(found);
    }
  }
  if (chosen.empty())
    for (const Function& f : kFunctions) chosen.push_back(&f);
  if (threads < 1) threads = 1;

  if (step == 1)
    std::printf("every float against MPFR, %d threads\n", threads);
  else
    std::printf("every %llu-th float against MPFR, %d threads\n",
                static_cast<unsigned long long>(step), threads);
  std::uint64_t all_differences = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (const Function* fn : chosen) {
    const auto t0 = std::chrono::steady_clock::now();
    const Tally t = CheckFunction(*fn, threads, keep, step);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    all_differences += t.differences;
    std::printf("%-4s  %llu floats, %llu results, %llu differences, %.1f s\n", fn->name,
                static_cast<unsigned long long>(t.floats),
                static_cast<unsigned long long>(t.checked),
                static_cast<unsigned long long>(t.differences), seconds);
    for (std::uint32_t w : t.wrong) {
      double d;
      Reference ref;
      const float x = FromBits(w);
      const float right = ref.Of(*fn, x, d);
      std::printf("  wrong: {0x%08xu, 0x%08xu},  // %s(%a) = %a, not %a (%.3g from a midpoint)\n",
                  w, Bits(right), fn->name, x, right, fn->ours(x), d);
    }
    for (const Near& n : t.nearest)
      std::printf(
          "  nearest: {0x%08xu, 0x%08xu},  // %s(%a) = %a, %.3g of the spacing from a midpoint\n",
          n.x, n.result, fn->name, FromBits(n.x), FromBits(n.result), n.distance);
    std::fflush(stdout);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::printf("total %llu differences, %.1f s\n", static_cast<unsigned long long>(all_differences),
              seconds);
  return all_differences == 0 ? 0 : 1;
}

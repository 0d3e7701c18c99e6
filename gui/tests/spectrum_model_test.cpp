// The spectrum model as a pure function: limits, phase steps and weights,
// K lines, empty bins and refusals.
#include "model/spectrum_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gui {
namespace {

// The model's own five-digit pi. Expected values are built with it, not with the library's pi, so
// they round the same way as the model's trigonometry; PathFactorUsesTheModelsPi ties pathFactor
// to this same 3.14159.
constexpr double kPiModel = 3.14159;

// Smooth tables; any positive coefficients serve.
struct Tables {
  // Bins 1 to kBins are filled and bin 0 is left at zero. Bin i stands for 0.5·i keV, so bin 160
  // is 80 keV.
  BinArray tungsten{}, aluminum{}, copper{};
  Tables() {
    for (int i = 1; i <= kBins; ++i) {
      // Each coefficient falls with the cube of the energy and then levels off at a positive
      // floor, so no entry is zero or negative. For example, at i = 160 (e = 80) the tungsten
      // value is 20000 / (5120 + 5) + 4 ≈ 7.90.
      const double e = 0.5 * i;
      tungsten[i] = 20000.0 / (e * e * e / 100.0 + 5.0) + 4.0;
      aluminum[i] = 1000.0 / (e * e * e / 100.0 + 5.0) + 0.2;
      copper[i] = 8000.0 / (e * e * e / 100.0 + 5.0) + 1.6;
    }
  }
  // The three arrays are passed in tungsten, aluminum, copper order, which must match the field
  // order of AttenuationTables.
  AttenuationTables view() const { return {tungsten, aluminum, copper}; }
};

// 80 kV, a 12° target, 0.25 cm inherent and 0.15 cm added aluminum, and no copper. With
// rectification 1, phaseStepCount(1) is 1, so one spectrum is computed at the full voltage.
SpectrumConditions defaults(double kv = 80, int rectification = 1) {
  SpectrumConditions c;
  c.tubeVoltage = kv;
  c.targetAngle = 12;
  c.inherentCm = 0.25;
  c.alCm = 0.15;
  c.cuCm = 0;
  c.rectification = rectification;
  return c;
}

// Collects both output arrays and the peak that computeIncidentSpectrum returns, so a test can
// compare the two.
struct ModelRun {
  BinArray incident{}, phase{};
  double peak = 0;
};

// The arrays start value-initialised to zero, so any bin the model skips reads 0 afterwards.
ModelRun run(const SpectrumConditions& c, const Tables& t) {
  ModelRun r;
  r.peak = computeIncidentSpectrum(c, t.view(), r.incident, r.phase);
  return r;
}

// A present newText means the window rewrites the box. The table pins these cases: 150 and above
// become 149.5, while 149.8 passes unchanged. Below 30 the value becomes 30, and 30 itself also
// gets its text rewritten.
TEST(SpectrumLimits, TubeVoltageAndInherentFiltration) {
  struct Case {
    double in;
    double used;
    const char* text;  // nullptr: the box keeps its text
  };
  const Case voltages[] = {{150, 149.5, "149.5"}, {200, 149.5, "149.5"}, {149.8, 149.8, nullptr},
                           {80, 80, nullptr},     {30, 30, "30"},        {25, 30, "30"},
                           {0, 30, "30"}};
  for (const Case& c : voltages) {
    const LimitedValue v = limitTubeVoltage(c.in);
    EXPECT_EQ(v.value, c.used) << c.in;
    EXPECT_EQ(v.newText.has_value(), c.text != nullptr) << c.in;
    if (c.text) {
      EXPECT_EQ(*v.newText, c.text);
    }
  }
  // A rewritten text of "1" for a value of 0.1 shows that the box holds ten times the value.
  // EXPECT_DOUBLE_EQ allows a few ulps, so inputs formed as products such as 0.1 * 2.5 still match
  // 0.25.
  const Case inherent[] = {
      {0.05, 0.1, "1"}, {0, 0.1, "1"}, {0.1 * 1, 0.1, nullptr}, {0.1 * 2.5, 0.25, nullptr}};
  for (const Case& c : inherent) {
    const LimitedValue v = limitInherentFiltration(c.in);
    EXPECT_DOUBLE_EQ(v.value, c.used) << c.in;
    EXPECT_EQ(v.newText.has_value(), c.text != nullptr) << c.in;
  }
}

// Each row has a single fault. The angle must lie strictly between 0 and 90, so 0, 90 and NaN are
// all refused. A negative aluminum or copper thickness is refused even when the angle is fine.
TEST(SpectrumRefusals, AnglesAndNegativeFilters) {
  struct Case {
    double angle, al, cu;
    SpectrumRefusal expected;
  };
  const Case cases[] = {{12, 0.15, 0, SpectrumRefusal::None},
                        {0.5, 0, 0, SpectrumRefusal::None},
                        {89.9, 0, 0, SpectrumRefusal::None},
                        {0, 0.15, 0, SpectrumRefusal::TargetAngle},
                        {-5, 0.15, 0, SpectrumRefusal::TargetAngle},
                        {90, 0.15, 0, SpectrumRefusal::TargetAngle},
                        {120, 0.15, 0, SpectrumRefusal::TargetAngle},
                        {NAN, 0.15, 0, SpectrumRefusal::TargetAngle},
                        {12, -0.1, 0, SpectrumRefusal::NegativeFilter},
                        {12, 0, -0.05, SpectrumRefusal::NegativeFilter}};
  for (const Case& c : cases) {
    SpectrumConditions s = defaults();
    s.targetAngle = c.angle;
    s.alCm = c.al;
    s.cuCm = c.cu;
    EXPECT_EQ(checkConditions(s), c.expected) << c.angle << " " << c.al << " " << c.cu;
  }
}

// At 80 kV the non-zero bins are 2 through 159, all below bin 160 = 2·80. Bin 1 stays empty. The
// returned peak is exactly the largest incident bin, not a rescaled value.
TEST(SpectrumModel, BinsComputedBelowTwiceTheVoltageOnly) {
  const Tables t;
  const ModelRun r = run(defaults(80), t);
  EXPECT_EQ(r.incident[1], 0);
  for (int i = 2; i <= 159; ++i) EXPECT_GT(r.incident[i], 0) << i;
  for (int i = 160; i <= 300; ++i) EXPECT_EQ(r.incident[i], 0) << i;
  double largest = 0;
  for (int i = 1; i <= 300; ++i) largest = std::max(largest, r.incident[i]);
  EXPECT_EQ(r.peak, largest);

  // 2 · 149.8 = 299.6, so bin 299 is still below the limit and bin 300 is not.
  const ModelRun high = run(defaults(149.8), t);
  EXPECT_GT(high.incident[299], 0);
  EXPECT_EQ(high.incident[300], 0);
}

// Bin 0 lies outside the 1..300 range the model writes; a sentinel of 42 must survive the call.
TEST(SpectrumModel, BinZeroIsNeverTouched) {
  const Tables t;
  ModelRun r;
  r.incident[0] = 42;
  computeIncidentSpectrum(defaults(), t.view(), r.incident, r.phase);
  EXPECT_EQ(r.incident[0], 42);
}

// What a bin holds above the smooth bremsstrahlung of its neighbours.
double bump(const BinArray& phase, int bin) {
  // This is the cubic interpolation from bins ±1 and ±2, with weights −1, 4, 4, −1 over 6. It
  // reproduces any cubic run of bins, so a smooth continuum gives a bump near 0. For a constant c:
  // (−c + 4c + 4c − c) / 6 = c. It needs bin − 2 ≥ 0 and bin + 2 within the array.
  const double smooth =
      (-phase[bin - 2] + 4 * phase[bin - 1] + 4 * phase[bin + 1] - phase[bin + 2]) / 6;
  return phase[bin] - smooth;
}

TEST(SpectrumModel, KLinesFromAbove70keV) {
  const Tables t;
  struct Line {
    int bin;
    double share;
  };
  // The four shares add to 0.2908 + 0.5048 + 0.162 + 0.0424 = 1.
  const Line lines[] = {{116, 0.2908}, {119, 0.5048}, {134, 0.162}, {138, 0.0424}};
  const ModelRun at71 = run(defaults(71), t);
  // sin(3.14159/2) is just under 1, so t0 is just under 71 and the sum below runs over bins
  // 2..141.
  const double t0 = 71 * std::sin(kPiModel / 2);
  // At 71 kV this gives k ≈ 0.20, so the four lines together add about 0.2 % to the continuum.
  const double k = (std::sqrt(8.79856 * t0 - 595.149) - 4.55528) / 4.39928;
  double sum = 0;
  for (int i = 2; i <= 2 * t0; ++i) sum += at71.phase[i];
  // The phase sum holds the continuum plus the lines, that is p · (1 + 0.01k), so dividing
  // recovers the continuum p. Each line's bump must then be within 10 % of its share of 0.01·k·p.
  const double p = sum / (1 + 0.01 * k);  // the shares add up to 1
  for (const Line& line : lines)
    EXPECT_NEAR(bump(at71.phase, line.bin), line.share * 0.01 * k * p,
                0.1 * line.share * 0.01 * k * p)
        << line.bin;

  // At 70 kV every bump must stay below a tenth of the 71 kV line size, so no K lines appear at or
  // below 70 kV.
  const ModelRun at70 = run(defaults(70), t);
  for (const Line& line : lines)
    EXPECT_LT(std::abs(bump(at70.phase, line.bin)), 0.1 * line.share * 0.01 * k * p) << line.bin;
}

// For rectification 3 the weight rises from about 0.01 at 2° to 1 from 50° on. For rectification 2
// it is 1 over 75..90°. The step counts 1, 16 and 45 match the angle grids 90°, 75..90° in steps
// of 1°, and 2..90° in steps of 2°.
TEST(SpectrumModel, PhaseWeights) {
  EXPECT_NEAR(phaseWeight(3, 2), 0.0100, 0.0001);
  EXPECT_NEAR(phaseWeight(3, 48), 0.986, 0.001);
  for (int phi = 50; phi <= 90; phi += 2) EXPECT_EQ(phaseWeight(3, phi), 1.0) << phi;
  for (int phi = 75; phi <= 90; ++phi) EXPECT_EQ(phaseWeight(2, phi), 1.0);
  EXPECT_EQ(phaseStepCount(1), 1);
  EXPECT_EQ(phaseStepCount(2), 16);
  EXPECT_EQ(phaseStepCount(3), 45);
}

// A rectified spectrum is the weighted sum of one-step spectra at the
// steps' peak energies, divided by the number of steps (not the weights).
TEST(SpectrumModel, RectifiedSpectrumAveragesThePhaseSteps) {
  const Tables t;
  struct Case {
    int rectification;
    double kv;
    double firstPhi, step;
    int count;
  };
  // At 72 kV the first steps fall at or below 70 kV (72·sin 75° ≈ 69.5, 72·sin 76° ≈ 69.9), where
  // no K lines appear; later steps carry the lines. The sum therefore mixes both kinds of step.
  const Case cases[] = {{2, 72, 75, 1, 16}, {3, 80, 2, 2, 45}, {2, 120, 75, 1, 16}};
  for (const Case& k : cases) {
    const ModelRun rectified = run(defaults(k.kv, k.rectification), t);
    BinArray expected{};
    for (int s = 0; s < k.count; ++s) {
      const double phi = k.firstPhi + k.step * s;
      // One constant-potential step whose peak energy is this step's T0.
      SpectrumConditions one = defaults(k.kv, 1);
      // Dividing by the model's sin 90° makes the 90° step exactly kv, although sin(3.14159/2) is
      // not exactly 1.
      one.tubeVoltage = k.kv * std::sin(kPiModel * phi / 180) / std::sin(kPiModel * 90 / 180);
      const ModelRun single = run(one, t);
      for (int i = 2; i <= 300; ++i)
        expected[i] += phaseWeight(k.rectification, phi) * single.incident[i] / k.count;
    }
    // The tolerance scales with the rectified peak, so it allows only rounding from the different
    // order of summation.
    for (int i = 2; i <= 300; ++i)
      EXPECT_NEAR(rectified.incident[i], expected[i], 1e-9 * rectified.peak)
          << k.rectification << " " << k.kv << " bin " << i;
  }
}

TEST(SpectrumModel, ThickFiltersLeaveNoPositiveBin) {
  const Tables t;
  SpectrumConditions c = defaults(40);
  // With 1000 cm of copper every bin is absorbed to zero, so the returned peak is 0 rather than a
  // tiny positive value.
  c.cuCm = 1000;  // 10 m of copper
  const ModelRun r = run(c, t);
  EXPECT_EQ(r.peak, 0);
}

TEST(SpectrumModel, AnEmptySpectrumNamesItsCause) {
  // The angle when even 1 mm Al and no added filter leave nothing; else the
  // filters.
  struct Case {
    double angle, inherentCm, alCm, cuCm;
    SpectrumRefusal expected;
  };
  // The first three rows keep the 1e-6° angle and vary the filters, so the cause they report
  // depends on the angle alone.
  const Case cases[] = {{1e-6, 0.1, 0, 0, SpectrumRefusal::TargetAbsorbs},
                        {1e-6, 0.25, 0.15, 0, SpectrumRefusal::TargetAbsorbs},
                        {1e-6, 0.1, 0, 1000, SpectrumRefusal::TargetAbsorbs},
                        {12, 0.25, 0.15, 1000, SpectrumRefusal::Empty},
                        {12, 0.1, 2000, 0, SpectrumRefusal::Empty},
                        // A small angle that still lets photons out: the filters.
                        {0.5, 0.1, 0, 1000, SpectrumRefusal::Empty}};
  const Tables t;
  for (const Case& k : cases) {
    SpectrumConditions c = defaults(80);
    c.targetAngle = k.angle;
    c.inherentCm = k.inherentCm;
    c.alCm = k.alCm;
    c.cuCm = k.cuCm;
    // The cause is asked only of conditions that really give an empty spectrum; ASSERT stops the
    // row if one does not.
    ASSERT_EQ(run(c, t).peak, 0) << k.angle << " " << k.cuCm;
    EXPECT_EQ(emptySpectrumCause(c, t.view()), k.expected) << k.angle << " " << k.cuCm;
  }
  // The same 0.5° target with the default filters gives a positive peak. The 0.5° row above is
  // therefore empty because of its copper.
  SpectrumConditions small = defaults(80);
  small.targetAngle = 0.5;
  EXPECT_GT(run(small, t).peak, 0);
}

TEST(SpectrumModel, PathFactorUsesTheModelsPi) {
  // Even at 89.9° the model's pi keeps the angle below a true right angle, so the cotangent stays
  // positive.
  EXPECT_DOUBLE_EQ(pathFactor(12), 1.0 / std::tan(3.14159 * 12 / 180));
  EXPECT_GT(pathFactor(89.9), 0);
}

}  // namespace
}  // namespace gui

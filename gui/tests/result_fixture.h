#pragma once
// Result files for the results-window tests, written by the project's own
// writer, and stand-in console programs.
#include <QFile>
#include <cmath>

#include <formats/work_files.h>

#include "test_app.h"

namespace testing_gui {

// A smooth result: a primary bell around 35 keV, nine scattered bells
// normalised to sum 1 with the tallest peak at 30 degrees and, among 45 to
// 135 degrees, at 90 degrees.
inline formats::ScatterResult sampleResult() {
  formats::ScatterResult r;
  const double widths[] = {0, 8, 14, 17, 20, 11, 20, 17, 14, 9};  // bins, per angle
  for (int i = 1; i <= formats::kBins; ++i) {
    const double x = (i - 70) / 25.0;
    r.primary[i] = i < 160 ? float(1234.5 * std::exp(-x * x)) : 0.0f;
  }
  for (int k = 1; k <= formats::kAngles; ++k) {
    double sum = 0;
    for (int i = 1; i <= formats::kBins; ++i) {
      const double x = (i - 60 - 2 * k) / widths[k];
      sum += std::exp(-x * x);
    }
    for (int i = 1; i <= formats::kBins; ++i) {
      const double x = (i - 60 - 2 * k) / widths[k];
      r.scatter[k][i] = float(std::exp(-x * x) / sum);
    }
    r.peak_count[k] = 1000.0f * k;
    r.raw_angle_kerma[k] = 1.0e-6f * k;
    r.angle_kerma[k] = float(1.0e-4 * (1.0 + 0.37 * k));
  }
  r.peak_bin_photons = 5.0e5f;
  r.entrance_kerma = 2.5e-3f;
  const float conditions[] = {0,     20.0f, 60.0f, 20.0f, 15.0f, 80.0f,
                              12.0f, 2.5f,  1.5f,  0.0f,  1.0e9f};
  for (int n = 1; n <= 10; ++n) r.conditions[n] = conditions[n];
  for (int l = 1; l <= formats::kGrid; ++l)
    for (int j = 1; j <= formats::kGrid; ++j) r.grid[l][j] = float(1.0e-3 / (l + j));
  return r;
}

inline void writeResult(const QString& path, const formats::ScatterResult& r) {
  formats::write_scatter_result(QFile::encodeName(path).toStdString(), r);
}

// "B_SPCTL.dat" in `world`'s folder as the spectrum button writes it: an
// even spectrum from 10 to 80 keV (bins 20 to 159), under `tube`.
inline void writeSpectrum(const TestWorld& world,
                          const formats::TubeConditions& tube = {80, 12, 2.5, 1.5, 0}) {
  formats::BinArrayD spectrum{};
  for (int i = 20; i < 160; ++i) spectrum[i] = 1;
  formats::write_spectrum_file(
      QFile::encodeName(world.file(formats::kSpectrumFileName)).toStdString(), spectrum, 1, tube);
}

// A stand-in console program in the test's program folder.
inline void installProgram(TestWorld& world, const char* name, const QByteArray& body) {
  writeProgram(world.programs.filePath(QString::fromLatin1(name)), body);
}

}  // namespace testing_gui

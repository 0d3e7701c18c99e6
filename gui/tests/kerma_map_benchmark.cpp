// Not a test: how long the map button and the flip take on a full grid,
// printed for a look (the user should not see them draw).
#include <QApplication>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>

#include <formats/work_files.h>

#include "test_app.h"
#include "windows/kerma_map_window.h"

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  testing_gui::TestWorld world;
  std::vector<float> values;
  for (int a = 1; a <= 201; ++a)
    for (int b = 1; b <= 201; ++b)
      values.push_back(static_cast<float>(1e-3 * std::exp(-0.01 * (b + std::abs(a - 100)))));
  formats::write_fine_kerma_grid(formats::kFineKermaGridName, values);
  gui::App& app = *world.app;
  testing_gui::loadBeamGeometry(app, 100, 20);
  auto& form = gui::getWindow<gui::KermaMapWindow>(app);
  constexpr int kRuns = 10;
  QElapsedTimer t;
  t.start();
  for (int k = 0; k < kRuns; ++k) form.ShowKermaMap();
  std::printf("map button: %.1f ms per press\n", t.nsecsElapsed() / 1e6 / kRuns);
  t.restart();
  for (int k = 0; k < kRuns; ++k) form.FlipKermaMap();
  std::printf("flip: %.1f ms per press\n", t.nsecsElapsed() / 1e6 / kRuns);
  return 0;
}

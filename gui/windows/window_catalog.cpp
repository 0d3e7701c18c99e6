/*
 * Registers a factory with the window registry for each window number. Each factory constructs its
 * class with the app and its key, and per-edition classes also with their edition. It then runs a
 * wiring callback on the new window before handing it to the registry. Factories hold the App by
 * reference, so it must outlive them. The spectrum window's wiring sends its beam quality to both
 * editions' main windows.
 */
#include "windows/window_catalog.h"

#include <QObject>

#include "windows/dose_chart_window.h"
#include "windows/eye_lens_window.h"
#include "windows/geometry_window.h"
#include "windows/kerma_map_window.h"
#include "windows/main_input_window.h"
#include "windows/phantom_window.h"
#include "windows/results_window.h"
#include "windows/simulation_start_window.h"
#include "windows/spectrum_window.h"
#include "windows/start_window.h"

namespace gui {

namespace {

template <class W, class Wire>
void define(App& app, WindowId id, Wire wire) {
  // id and wire are captured by value because the factory runs later, at the first reference,
  // after define has returned.
  app.windows.define(static_cast<int>(id), [&app, id, wire] {
    W* w = new W(app, static_cast<int>(id));
    wire(*w);
    return w;
  });
}

template <class W>
void define(App& app, WindowId id) {
  // This overload is for windows that need no connections.
  define<W>(app, id, [](W&) {});
}

template <class W, class Wire>
void defineEdition(App& app, Edition edition, Wire wire) {
  const int key = windowKey<W>(edition);
  app.windows.define(key, [&app, key, edition, wire] {
    // Per-edition classes take the edition as a third constructor argument.
    W* w = new W(app, key, edition);
    wire(*w);
    return w;
  });
}

}  // namespace

void defineWindows(App& app) {
  for (Edition edition : {Edition::Japanese, Edition::English}) {
    defineEdition<MainInputWindow>(app, edition, [](MainInputWindow&) {});
    defineEdition<ResultsWindow>(app, edition, [](ResultsWindow&) {});
    // The dialog writes the field of its edition's main window, read when
    // the simulation starts.
    defineEdition<SimulationStartWindow>(app, edition, [&app, edition](SimulationStartWindow& w) {
      // The main window is looked up on every call, not once at wiring time, so the current field
      // settings are read; a missing main window is created then.
      w.setFieldSource(
          [&app, edition] { return getWindow<MainInputWindow>(app, edition).fieldSettings(); });
    });
  }
  define<StartWindow>(app, WindowId::Start);
  // The beam quality goes to both main windows; one that does not exist
  // yet is created hidden.
  define<SpectrumWindow>(app, WindowId::Spectrum, [&app](SpectrumWindow& w) {
    QObject::connect(&w, &SpectrumWindow::beamQualityRead, &w,
                     [&app](const BeamQualityTexts& quality) {
                       // getWindow creates a missing main window, so an edition not yet opened
                       // still holds the values when first shown.
                       for (Edition edition : {Edition::Japanese, Edition::English})
                         getWindow<MainInputWindow>(app, edition).showBeamQuality(quality);
                     });
    // A window not made yet has empty boxes already.
    QObject::connect(&w, &SpectrumWindow::beamQualityCleared, &w, [&app] {
      // existingWindow never creates a window, so clearing touches only those already made.
      for (Edition edition : {Edition::Japanese, Edition::English})
        if (MainInputWindow* main = existingWindow<MainInputWindow>(app, edition))
          main->showBeamQuality({});
    });
  });
  define<GeometryWindow>(app, WindowId::Geometry);
  define<PhantomWindow>(app, WindowId::Phantom);
  define<KermaMapWindow>(app, WindowId::KermaMap);
  define<EyeLensWindow>(app, WindowId::EyeLens);
  define<DoseChartWindow>(app, WindowId::DoseChart);

  // The start window is created on its first show through getWindow.
  app.setStartWindowShower([&app] { getWindow<StartWindow>(app).show(); });
}

}  // namespace gui

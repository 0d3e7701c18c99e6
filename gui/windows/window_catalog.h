#pragma once
// The one table of the windows: which class is which of the system's
// windows Form1 .. Form13 (their numbers are the registry's keys), and
// typed access to them through the registry. A window is created hidden on
// its first reference and loaded before the reference returns.
#include "app/app.h"
#include "model/edition.h"

namespace gui {

class StartWindow;
class MainInputWindow;
class SpectrumWindow;
class GeometryWindow;
class PhantomWindow;
class SimulationStartWindow;
class ResultsWindow;
class KermaMapWindow;
class EyeLensWindow;
class DoseChartWindow;

// The system's window numbers.
enum class WindowId {
  JapaneseResults = 1,           // Form1
  JapaneseMainInput = 2,         // Form2
  KermaMap = 3,                  // Form3
  Geometry = 4,                  // Form4
  EyeLens = 5,                   // Form5
  Spectrum = 6,                  // Form6
  Start = 7,                     // Form7
  EnglishMainInput = 8,          // Form8
  EnglishResults = 9,            // Form9
  DoseChart = 10,                // Form10
  Phantom = 11,                  // Form11
  JapaneseSimulationStart = 12,  // Form12
  EnglishSimulationStart = 13,   // Form13
};

// Registers how each window is made and connects the windows that answer
// another's result. Once per App, before the first window is referenced.
void defineWindows(App& app);

// The windows that exist once.
template <class W>
struct SingleWindow;
template <>
struct SingleWindow<StartWindow> {
  static constexpr WindowId id = WindowId::Start;
};
template <>
struct SingleWindow<SpectrumWindow> {
  static constexpr WindowId id = WindowId::Spectrum;
};
template <>
struct SingleWindow<GeometryWindow> {
  static constexpr WindowId id = WindowId::Geometry;
};
template <>
struct SingleWindow<PhantomWindow> {
  static constexpr WindowId id = WindowId::Phantom;
};
template <>
struct SingleWindow<KermaMapWindow> {
  static constexpr WindowId id = WindowId::KermaMap;
};
template <>
struct SingleWindow<EyeLensWindow> {
  static constexpr WindowId id = WindowId::EyeLens;
};
template <>
struct SingleWindow<DoseChartWindow> {
  static constexpr WindowId id = WindowId::DoseChart;
};

// The windows that exist once per edition.
template <class W>
struct EditionWindow;
template <>
struct EditionWindow<MainInputWindow> {
  static constexpr WindowId japanese = WindowId::JapaneseMainInput;
  static constexpr WindowId english = WindowId::EnglishMainInput;
};
template <>
struct EditionWindow<ResultsWindow> {
  static constexpr WindowId japanese = WindowId::JapaneseResults;
  static constexpr WindowId english = WindowId::EnglishResults;
};
template <>
struct EditionWindow<SimulationStartWindow> {
  static constexpr WindowId japanese = WindowId::JapaneseSimulationStart;
  static constexpr WindowId english = WindowId::EnglishSimulationStart;
};

template <class W>
constexpr int windowKey() {
  return static_cast<int>(SingleWindow<W>::id);
}
template <class W>
constexpr int windowKey(Edition edition) {
  return static_cast<int>(edition == Edition::Japanese ? EditionWindow<W>::japanese
                                                       : EditionWindow<W>::english);
}

// The window, created and loaded first when it does not exist.
template <class W>
W& getWindow(App& app) {
  return static_cast<W&>(app.windows.get(windowKey<W>()));
}
template <class W>
W& getWindow(App& app, Edition edition) {
  return static_cast<W&>(app.windows.get(windowKey<W>(edition)));
}
// The window if it exists, without creating it.
template <class W>
W* existingWindow(App& app) {
  return static_cast<W*>(app.windows.existing(windowKey<W>()));
}
template <class W>
W* existingWindow(App& app, Edition edition) {
  return static_cast<W*>(app.windows.existing(windowKey<W>(edition)));
}

}  // namespace gui

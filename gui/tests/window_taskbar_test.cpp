// Which of the program's windows the task bar lists: each window, made
// through the catalog in a test world and shown on a virtual X display,
// carries _NET_WM_STATE_SKIP_TASKBAR exactly when its design keeps it out
// of the task bar. The state is read back from the server.
#include <QApplication>
#include <QTest>
#include <functional>

#include "platform/form_base.h"
#include "test_app.h"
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
#include "x_display.h"

using gui::Edition;
using Maker = std::function<platform::FormBase&(gui::App&)>;
Q_DECLARE_METATYPE(Maker)

class WindowTaskbarTest : public QObject {
  Q_OBJECT

  testing_x::XServer display_;

 private slots:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X display");
    QVERIFY(display_.ok());
  }

  void keptOutExactlyAsDesigned_data() {
    using namespace gui;
    QTest::addColumn<Maker>("make");
    QTest::addColumn<bool>("listed");
    auto row = [](const char* name, Maker make, bool listed) {
      QTest::newRow(name) << make << listed;
    };
    row(
        "Form1 results, Japanese",
        [](App& a) -> platform::FormBase& {
          return getWindow<ResultsWindow>(a, Edition::Japanese);
        },
        false);
    row(
        "Form2 main input, Japanese",
        [](App& a) -> platform::FormBase& {
          return getWindow<MainInputWindow>(a, Edition::Japanese);
        },
        true);
    row(
        "Form3 air-kerma map",
        [](App& a) -> platform::FormBase& { return getWindow<KermaMapWindow>(a); }, false);
    row(
        "Form4 geometry",
        [](App& a) -> platform::FormBase& { return getWindow<GeometryWindow>(a); }, true);
    row(
        "Form5 eye-lens dose",
        [](App& a) -> platform::FormBase& { return getWindow<EyeLensWindow>(a); }, false);
    row(
        "Form6 spectrum",
        [](App& a) -> platform::FormBase& { return getWindow<SpectrumWindow>(a); }, false);
    row(
        "Form7 start", [](App& a) -> platform::FormBase& { return getWindow<StartWindow>(a); },
        false);
    row(
        "Form8 main input, English",
        [](App& a) -> platform::FormBase& {
          return getWindow<MainInputWindow>(a, Edition::English);
        },
        false);
    row(
        "Form9 results, English",
        [](App& a) -> platform::FormBase& { return getWindow<ResultsWindow>(a, Edition::English); },
        false);
    row(
        "Form10 conversion chart",
        [](App& a) -> platform::FormBase& { return getWindow<DoseChartWindow>(a); }, false);
    row(
        "Form11 phantom", [](App& a) -> platform::FormBase& { return getWindow<PhantomWindow>(a); },
        true);
    row(
        "Form12 simulation start, Japanese",
        [](App& a) -> platform::FormBase& {
          return getWindow<SimulationStartWindow>(a, Edition::Japanese);
        },
        false);
    row(
        "Form13 simulation start, English",
        [](App& a) -> platform::FormBase& {
          return getWindow<SimulationStartWindow>(a, Edition::English);
        },
        false);
  }

  void keptOutExactlyAsDesigned() {
    QFETCH(Maker, make);
    QFETCH(bool, listed);
    testing_gui::TestWorld world;
    platform::FormBase& window = make(*world.app);
    QCOMPARE(window.isShownInTaskbar(), listed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto id = static_cast<xcb_window_t>(window.winId());
    const testing_x::AtomList states = display_.states(id);
    QCOMPARE(testing_x::contains(states, display_.atom("_NET_WM_STATE_SKIP_TASKBAR")), !listed);
  }
};

QTEST_MAIN(WindowTaskbarTest)
#include "window_taskbar_test.moc"

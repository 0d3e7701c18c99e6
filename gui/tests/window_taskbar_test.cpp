// Which of the program's windows the task bar lists: each window, made
// through the catalog in a test world and shown on a virtual X display,
// carries _NET_WM_STATE_SKIP_TASKBAR unless it is the Japanese main input,
// the geometry or the phantom window, the three the task bar lists. The
// state is read back from the server.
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
Q_DECLARE_METATYPE(gui::WindowId)

class WindowTaskbarTest : public QObject {
  Q_OBJECT

  testing_x::XServer display_;

 private slots:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X display");
    QVERIFY(display_.ok());
  }

  void onlyJapaneseInputGeometryAndPhantomListed_data() {
    using namespace gui;
    QTest::addColumn<gui::WindowId>("id");
    QTest::addColumn<bool>("listed");
    auto row = [](const char* name, gui::WindowId id, bool listed) {
      QTest::newRow(name) << id << listed;
    };
    row("Form1 results, Japanese", gui::WindowId::JapaneseResults, false);
    row("Form2 main input, Japanese", gui::WindowId::JapaneseMainInput, true);
    row("Form3 air-kerma map", gui::WindowId::KermaMap, false);
    row("Form4 geometry", gui::WindowId::Geometry, true);
    row("Form5 eye-lens dose", gui::WindowId::EyeLens, false);
    row("Form6 spectrum", gui::WindowId::Spectrum, false);
    row("Form7 start", gui::WindowId::Start, false);
    row("Form8 main input, English", gui::WindowId::EnglishMainInput, false);
    row("Form9 results, English", gui::WindowId::EnglishResults, false);
    row("Form10 conversion chart", gui::WindowId::DoseChart, false);
    row("Form11 phantom", gui::WindowId::Phantom, true);
    row("Form12 simulation start, Japanese", gui::WindowId::JapaneseSimulationStart, false);
    row("Form13 simulation start, English", gui::WindowId::EnglishSimulationStart, false);
  }

  void onlyJapaneseInputGeometryAndPhantomListed() {
    QFETCH(gui::WindowId, id);
    QFETCH(bool, listed);
    testing_gui::TestWorld world;
    platform::FormBase& window = testing_gui::windowById(*world.app, id);
    QCOMPARE(window.isShownInTaskbar(), listed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto native = static_cast<xcb_window_t>(window.winId());
    const testing_x::AtomList states = display_.states(native);
    QCOMPARE(testing_x::contains(states, display_.atom("_NET_WM_STATE_SKIP_TASKBAR")), !listed);
  }
};

QTEST_MAIN(WindowTaskbarTest)
#include "window_taskbar_test.moc"

// Windows kept out of the task bar under X11. Runs on a virtual X display:
// the test reads _NET_WM_STATE back from the server through its own
// connection, either after the window is mapped (no window manager), or
// through a small stand-in window manager that sees the property when the
// window asks to be mapped, clears it when the window is withdrawn (as
// window managers do) and applies _NET_WM_STATE requests.
#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/form_base.h"
#include "platform/form_registry.h"
#include "x_display.h"

namespace {

using testing_x::AtomList;
using testing_x::atomsOf;
using testing_x::contains;
using testing_x::StandInWindowManager;
using testing_x::XServer;

class Form : public platform::FormBase {
 public:
  explicit Form(platform::FormRegistry& r) : FormBase(r, 1) { setClientSizePixels(200, 100); }
};

}  // namespace

class TaskbarTest : public QObject {
  Q_OBJECT

  XServer display_;

  // Shows the window and returns _NET_WM_STATE as a window manager first
  // sees it: at the map request, or without a window manager once mapped.
  // Nothing when the window was not mapped once.
  std::optional<AtomList> showAndReadStates(Form& form, StandInWindowManager* wm) {
    const auto id = static_cast<xcb_window_t>(form.winId());
    const size_t before = wm ? wm->statesAtMapRequests(id).size() : 0;
    form.show();
    if (wm && !QTest::qWaitFor([&] { return wm->statesAtMapRequests(id).size() == before + 1; }))
      return std::nullopt;
    if (!QTest::qWaitForWindowExposed(&form)) return std::nullopt;
    return wm ? wm->statesAtMapRequests(id).back() : display_.states(id);
  }

  // After `hides` hidings: Qt has heard of the unmapping (the next
  // exposure then comes from the next mapping) and the window manager has
  // withdrawn the window.
  bool waitUntilWithdrawn(Form& form, StandInWindowManager* wm, int hides) {
    const auto id = static_cast<xcb_window_t>(form.winId());
    return QTest::qWaitFor(
        [&] { return !form.windowHandle()->isExposed() && (!wm || wm->withdrawals(id) == hides); });
  }

 private slots:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X display");
    QVERIFY(display_.ok());
  }

  void stateBeforeEachMapping_data() {
    QTest::addColumn<bool>("withWindowManager");
    QTest::addColumn<bool>("shownFirst");
    QTest::addColumn<bool>("shownSecond");
    QTest::addColumn<bool>("modal");       // Qt itself puts _NET_WM_STATE_MODAL
    QTest::addColumn<bool>("otherState");  // a state another party put there
    // Shown again right after the hiding, before the window manager has
    // taken it in.
    QTest::addColumn<bool>("atOnce");
    for (bool wm : {false, true}) {
      const char* where = wm ? "window manager" : "no window manager";
      QTest::addRow("listed, %s", where) << wm << true << true << false << false << false;
      QTest::addRow("kept out, %s", where) << wm << false << false << false << false << false;
      QTest::addRow("kept out and modal, %s", where)
          << wm << false << false << true << false << false;
      QTest::addRow("kept out beside another state, %s", where)
          << wm << false << false << false << true << false;
      QTest::addRow("kept out, then listed, %s", where)
          << wm << false << true << false << false << false;
      QTest::addRow("listed, then kept out, %s", where)
          << wm << true << false << false << false << false;
      QTest::addRow("kept out, shown again at once, %s", where)
          << wm << false << false << false << false << true;
      QTest::addRow("kept out and modal, shown again at once, %s", where)
          << wm << false << false << true << false << true;
    }
  }

  void stateBeforeEachMapping() {
    QFETCH(bool, withWindowManager);
    QFETCH(bool, shownFirst);
    QFETCH(bool, shownSecond);
    QFETCH(bool, modal);
    QFETCH(bool, otherState);
    QFETCH(bool, atOnce);
    std::unique_ptr<StandInWindowManager> wm;
    if (withWindowManager) {
      wm = std::make_unique<StandInWindowManager>();
      QVERIFY2(wm->running(), "could not act as window manager");
    }
    const xcb_atom_t skipTaskbar = display_.atom("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t modalState = display_.atom("_NET_WM_STATE_MODAL");
    const xcb_atom_t sticky = display_.atom("_NET_WM_STATE_STICKY");
    const xcb_atom_t normalType = display_.atom("_NET_WM_WINDOW_TYPE_NORMAL");

    platform::FormRegistry registry;
    Form plain(registry);
    Form form(registry);
    if (modal) form.setWindowModality(Qt::ApplicationModal);
    const auto id = static_cast<xcb_window_t>(form.winId());
    if (wm) QVERIFY(wm->watch(id));

    for (int showing = 1; showing <= 2; ++showing) {
      const bool shown = showing == 1 ? shownFirst : shownSecond;
      form.setShownInTaskbar(shown);
      QCOMPARE(form.isShownInTaskbar(), shown);
      if (otherState) display_.setStates(id, AtomList{sticky});
      const std::optional<AtomList> mapped = showAndReadStates(form, wm.get());
      QVERIFY(mapped);
      const AtomList& states = *mapped;
      QCOMPARE(contains(states, skipTaskbar), !shown);
      QCOMPARE(contains(states, modalState), modal);
      QCOMPARE(contains(states, sticky), otherState);
      QCOMPARE(std::count(states.begin(), states.end(), skipTaskbar), shown ? 0 : 1);

      // Same frame and window type as any window.
      QCOMPARE(form.windowFlags(), plain.windowFlags());
      QCOMPARE(atomsOf(display_.c(), id, display_.atom("_NET_WM_WINDOW_TYPE")),
               std::optional<AtomList>(AtomList{normalType}));
      form.hide();
      if (showing == 1 && atOnce) continue;
      QVERIFY(waitUntilWithdrawn(form, wm.get(), showing));
      if (wm) QCOMPARE(wm->clientWritesWhileMapped(id), 0);
    }
  }

  // A shown window asks the window manager, which owns the property then.
  void changedWhileShown() {
    StandInWindowManager wm;
    QVERIFY2(wm.running(), "could not act as window manager");
    const xcb_atom_t skipTaskbar = display_.atom("_NET_WM_STATE_SKIP_TASKBAR");
    platform::FormRegistry registry;
    Form form(registry);
    const auto id = static_cast<xcb_window_t>(form.winId());
    QVERIFY(wm.watch(id));
    const std::optional<AtomList> mapped = showAndReadStates(form, &wm);
    QVERIFY(mapped);
    QVERIFY(!contains(*mapped, skipTaskbar));

    form.setShownInTaskbar(false);
    QTRY_VERIFY(contains(display_.states(id), skipTaskbar));
    form.setShownInTaskbar(true);
    QTRY_VERIFY(!contains(display_.states(id), skipTaskbar));
    form.hide();
    QVERIFY(waitUntilWithdrawn(form, &wm, 1));
    QCOMPARE(wm.clientWritesWhileMapped(id), 0);
  }
};

QTEST_MAIN(TaskbarTest)
#include "taskbar_test.moc"

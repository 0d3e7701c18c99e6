// Windows given their outer size under X11: the client area is that size
// less the frame the window manager reports in _NET_FRAME_EXTENTS. Runs on
// a virtual X display with the stand-in window manager of x_display.h.
#include <QApplication>
#include <QTest>
#include <memory>

#include "platform/form_base.h"
#include "platform/form_registry.h"
#include "x_display.h"

namespace {

using testing_x::StandInWindowManager;
using testing_x::XServer;

constexpr QSize kOuter(400, 300);

class Form : public platform::FormBase {
 public:
  explicit Form(platform::FormRegistry& r) : FormBase(r, 1) {
    setOuterSizePixels(kOuter.width(), kOuter.height());
  }
};

}  // namespace

class WindowFrameTest : public QObject {
  Q_OBJECT

  XServer display_;

 private slots:
  void initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X display");
    QVERIFY(display_.ok());
  }

  void clientAreaIsTheOuterSizeLessTheFrame_data() {
    QTest::addColumn<bool>("withWindowManager");
    QTest::addColumn<bool>("answersRequests");
    QTest::addColumn<QMargins>("frame");
    QTest::addRow("no window manager: the classic frame")
        << false << false << platform::kDefaultFrame;
    QTest::addRow("frame told at mapping") << true << false << QMargins(1, 37, 1, 1);
    QTest::addRow("frame told on request, before mapping") << true << true << QMargins(0, 30, 0, 0);
    QTest::addRow("thick borders") << true << true << QMargins(6, 26, 6, 6);
  }

  void clientAreaIsTheOuterSizeLessTheFrame() {
    QFETCH(bool, withWindowManager);
    QFETCH(bool, answersRequests);
    QFETCH(QMargins, frame);
    std::unique_ptr<StandInWindowManager> wm;
    if (withWindowManager) {
      wm = std::make_unique<StandInWindowManager>(frame, answersRequests);
      QVERIFY2(wm->running(), "could not act as window manager");
    }
    platform::FormRegistry registry;
    Form form(registry);
    const auto id = static_cast<xcb_window_t>(form.winId());
    const QSize client = kOuter.shrunkBy(frame);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.size(), client);
    QCOMPARE(form.frameInUse(), frame);
    QCOMPARE(form.outerSize(), kOuter);
    if (wm && answersRequests) {
      // Asked before the mapping, so the window is mapped at its size.
      QCOMPARE(wm->sizesAtMapRequests(id).size(), size_t(1));
      QCOMPARE(wm->sizesAtMapRequests(id).front(), client);
    }
  }

  // A window manager that changes its decoration reports a new frame; the
  // client area follows.
  void followsANewFrame() {
    StandInWindowManager wm(QMargins(2, 24, 2, 2));
    QVERIFY2(wm.running(), "could not act as window manager");
    platform::FormRegistry registry;
    Form form(registry);
    const auto id = static_cast<xcb_window_t>(form.winId());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.size(), QSize(396, 274));

    const uint32_t extents[4] = {5, 5, 40, 5};  // left, right, top, bottom
    xcb_change_property(display_.c(), XCB_PROP_MODE_REPLACE, id,
                        display_.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4, extents);
    xcb_flush(display_.c());
    QTRY_COMPARE(form.size(), QSize(390, 255));
    QCOMPARE(form.frameInUse(), QMargins(5, 40, 5, 5));
  }
};

QTEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"

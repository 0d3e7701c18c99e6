// The platform layer: window lifetime, picture boxes, buttons and the keys
// that press them, program starts and the small helpers.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/form_base.h"
#include "platform/form_registry.h"
#include "platform/picture_box.h"
#include "platform/program_starter.h"
#include "platform/units.h"
#include "processes.h"

namespace {

// A window that counts its load and unload steps.
class CountingForm : public platform::FormBase {
 public:
  CountingForm(platform::FormRegistry& r, int n, int& loads, int& unloads)
      : FormBase(r, n), loads_(loads), unloads_(unloads) {
    text = new QLabel(this);
  }
  void onLoad() override {
    ++loads_;
    text->setText(QStringLiteral("loaded"));
  }
  void onUnload() override { ++unloads_; }
  QLabel* text;

 private:
  int& loads_;
  int& unloads_;
};

void writeScript(const QString& path, const QByteArray& body) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n" + body);
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

}  // namespace

class PlatformTest : public QObject {
  Q_OBJECT
 private slots:
  void windowLifetime() {
    platform::FormRegistry registry;
    int loads = 0, unloads = 0;
    registry.define(3, [&] { return new CountingForm(registry, 3, loads, unloads); });
    QCOMPARE(registry.existing(3), nullptr);

    auto& first = static_cast<CountingForm&>(registry.get(3));
    QCOMPARE(loads, 1);
    QVERIFY(!first.isVisible());  // created hidden
    QCOMPARE(first.objectName(), QStringLiteral("Form3"));
    first.text->setText(QStringLiteral("typed"));
    first.show();
    first.hide();
    QCOMPARE(&registry.get(3), &first);  // hiding keeps the window and its texts
    QCOMPARE(first.text->text(), QStringLiteral("typed"));
    QCOMPARE(loads, 1);

    first.close();  // the title-bar close box
    QCOMPARE(unloads, 1);
    QCOMPARE(registry.existing(3), nullptr);
    auto& second = static_cast<CountingForm&>(registry.get(3));
    QCOMPARE(loads, 2);
    QCOMPARE(second.text->text(), QStringLiteral("loaded"));
    QCOMPARE(registry.creations(3), 2);
  }

  // Off X11 the task-bar property is kept but asks nothing of the display
  // (taskbar_test checks it under X11).
  void taskbarPropertyWithoutX11() {
    platform::FormRegistry registry;
    int loads = 0, unloads = 0;
    CountingForm listed(registry, 1, loads, unloads);
    CountingForm keptOut(registry, 2, loads, unloads);
    QVERIFY(listed.isShownInTaskbar());
    keptOut.setShownInTaskbar(false);
    QVERIFY(!keptOut.isShownInTaskbar());
    for (int i = 0; i < 2; ++i) {
      keptOut.show();
      QVERIFY(keptOut.isVisible());
      keptOut.setShownInTaskbar(i == 1);
      keptOut.hide();
    }
    QVERIFY(keptOut.isShownInTaskbar());
    QCOMPARE(keptOut.windowFlags(), listed.windowFlags());
  }

  // Where the window system reports no frame (offscreen here; under X11
  // window_frame_test), the outer size less the classic frame is the client
  // area, unless a control would be cut: then the client area holds it.
  void outerSize() {
    platform::FormRegistry registry;
    int loads = 0, unloads = 0;
    CountingForm form(registry, 1, loads, unloads);
    form.text->setGeometry(10, 10, 100, 20);
    form.setOuterSizeTwips(6000, 4500);  // 400 x 300 pixels
    QCOMPARE(form.outerSize(), QSize(400, 300));
    QCOMPARE(form.frameInUse(), platform::kDefaultFrame);
    QCOMPARE(form.size(), QSize(392, 269));
    form.show();
    QCOMPARE(form.size(), QSize(392, 269));
    form.hide();

    CountingForm crowded(registry, 2, loads, unloads);
    crowded.text->setGeometry(300, 250, 100, 30);  // reaches x 399, y 279
    crowded.setOuterSizePixels(400, 300);
    QCOMPARE(crowded.size(), QSize(404, 284));
    // A client size set afterwards holds as it is.
    crowded.setClientSizePixels(200, 100);
    QCOMPARE(crowded.size(), QSize(200, 100));
    QCOMPARE(crowded.outerSize(), QSize());
  }

  void userScaleRunsEitherWay() {
    platform::PictureBox box;
    box.resize(701, 605);
    box.setScale(-250, 500, 451, -105);  // y grows upward
    QPointF origin = box.toPixel(-250, 500);
    QCOMPARE(origin, QPointF(0, 0));
    QPointF p = box.toPixel(0, 0);
    QCOMPARE(p, QPointF(250, 500));
    QPointF back = box.toUser(QPointF(250, 500));
    QCOMPARE(back, QPointF(0, 0));

    box.setScale(0, 0, 6000, 2500);  // y grows downward
    box.resize(600, 250);
    QCOMPARE(box.toPixel(3000, 2500), QPointF(300, 250));
  }

  void drawingIsRecordedAndPersistent() {
    platform::PictureBox box;
    box.resize(100, 100);
    box.setScale(0, 0, 100, 100);
    box.setDrawWidth(2);
    box.point(10, 90, Qt::black);
    box.lineTo(20, 50, Qt::red);
    QCOMPARE(box.currentX(), 20.0);
    QCOMPARE(box.currentY(), 50.0);
    box.filledBox(60, 60, 61, 61, Qt::blue);
    box.text(5, 5, QStringLiteral("0"));
    const auto& rec = box.record();
    QCOMPARE(int(rec.size()), 4);
    QCOMPARE(rec[1].kind, platform::DrawOp::Kind::Line);
    QCOMPARE(rec[1].x1, 10.0);
    QCOMPARE(rec[1].y2, 50.0);
    QCOMPARE(rec[1].width, 2);
    QCOMPARE(rec[3].text, QStringLiteral("0"));
    // A filled box covers both corners: 2 x 2 pixels.
    QCOMPARE(box.image().pixelColor(60, 60), QColor(Qt::blue));
    QCOMPARE(box.image().pixelColor(61, 61), QColor(Qt::blue));
    QVERIFY(box.image().pixelColor(62, 62) != QColor(Qt::blue));
    // Hiding and showing keeps the drawing; cls() clears it.
    box.show();
    box.hide();
    QCOMPARE(box.image().pixelColor(60, 60), QColor(Qt::blue));
    box.cls();
    QVERIFY(box.record().empty());
    QCOMPARE(box.currentX(), 0.0);
    QCOMPARE(box.image().pixelColor(60, 60).alpha(), 0);
  }

  // With y running upward the corners come the other way round: the box
  // must still cover both corner pixels, also when it is two pixels high.
  void filledBoxCoversBothCornersWhicheverWayTheScaleRuns() {
    platform::PictureBox box;
    box.resize(100, 100);
    box.setScale(0, 100, 100, 0);
    box.filledBox(10, 10, 11, 11, Qt::blue);  // pixels (10..11, 89..90)
    box.filledBox(20, 31, 21, 30, Qt::red);   // first corner on top
    box.box(40, 40, 45, 45, Qt::black);       // outline, pixels (40..45, 55..60)
    for (QPoint p : {QPoint(10, 89), QPoint(11, 90)})
      QCOMPARE(box.image().pixelColor(p).rgb(), QColor(Qt::blue).rgb());
    for (QPoint p : {QPoint(20, 69), QPoint(21, 70)})
      QCOMPARE(box.image().pixelColor(p).rgb(), QColor(Qt::red).rgb());
    QCOMPARE(box.image().pixelColor(10, 88).alpha(), 0);
    QCOMPARE(box.image().pixelColor(45, 60).rgb(), QColor(Qt::black).rgb());
  }

  void elementsMoveInUserUnits() {
    platform::PictureBox box;
    box.resize(701, 605);
    box.setScale(-250, 500, 451, -105);
    auto& line = box.addLine(QStringLiteral("Line41"));
    line.setPoints(-34, 100, 430, 100);
    line.setY1(200);
    line.setY2(200);
    auto& shape = box.addShape(QStringLiteral("Shape1"));
    shape.setGeometry(-226, 250, 56, 49);
    shape.setTop(200);
    box.addLabel(QStringLiteral("Label44")).setText(QStringLiteral("Phantom"));
    QCOMPARE(box.elementAs<platform::LineElement>(QStringLiteral("Line41")).y1(), 200.0);
    QCOMPARE(box.elementAs<platform::ShapeElement>(QStringLiteral("Shape1")).top(), 200.0);
    // The shape's top edge lies at y = 200 whatever way y runs.
    QCOMPARE(shape.pixelRect().top(), box.toPixel(0, 200).y());
    QCOMPARE(shape.pixelRect().height(), 49.0);
    QCOMPARE(box.element(QStringLiteral("Nothing")), nullptr);
    // Elements are not part of the persistent drawing.
    QVERIFY(box.record().empty());
  }

  void keysPressTheFocusedButtonOnce_data() {
    QTest::addColumn<QString>("button");  // plain, wrapping, in a dialog, disabled
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("held");  // the key repeats before it is let go
    QTest::addColumn<int>("clicks");
    const int none = Qt::NoModifier;
    QTest::newRow("Return") << "plain" << int(Qt::Key_Return) << none << false << 1;
    QTest::newRow("keypad Enter") << "plain" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << false << 1;
    QTest::newRow("Return, wrapping caption")
        << "wrapping" << int(Qt::Key_Return) << none << false << 1;
    QTest::newRow("Space") << "plain" << int(Qt::Key_Space) << none << false << 1;
    QTest::newRow("held Return") << "plain" << int(Qt::Key_Return) << none << true << 1;
    QTest::newRow("held keypad Enter")
        << "plain" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << 1;
    QTest::newRow("held Space") << "plain" << int(Qt::Key_Space) << none << true << 1;
    // Qt presses a dialog's buttons itself: still once.
    QTest::newRow("Return in a dialog") << "dialog" << int(Qt::Key_Return) << none << false << 1;
    QTest::newRow("Return, disabled") << "disabled" << int(Qt::Key_Return) << none << false << 0;
    QTest::newRow("another key") << "plain" << int(Qt::Key_A) << none << false << 0;
  }
  void keysPressTheFocusedButtonOnce() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, held);
    QFETCH(int, clicks);
    QWidget window;
    QDialog dialog;
    QWidget* parent = button == "dialog" ? static_cast<QWidget*>(&dialog) : &window;
    const platform::Twips place{0, 0, 1200, 450};
    const QFont font = platform::timesFont(12);
    QPushButton* b = button == "wrapping"
                         ? platform::makeWrappingButton(parent, QStringLiteral("Command1"),
                                                        QStringLiteral("OK"), place, font)
                         : platform::makeButton(parent, QStringLiteral("Command1"),
                                                QStringLiteral("OK"), place, font);
    b->setEnabled(button != "disabled");
    parent->show();
    b->setFocus();
    QSignalSpy clicked(b, &QPushButton::clicked);
    const auto k = Qt::Key(key);
    const auto m = Qt::KeyboardModifiers(modifiers);
    if (held) {
      // As X11 repeats a key: a release and a press, both marked as repeats.
      const QString text = k == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
      QKeyEvent first(QEvent::KeyPress, k, m, text);
      QApplication::sendEvent(b, &first);
      for (int n = 0; n < 3; ++n) {
        QKeyEvent up(QEvent::KeyRelease, k, m, text, true);
        QApplication::sendEvent(b, &up);
        QKeyEvent down(QEvent::KeyPress, k, m, text, true);
        QApplication::sendEvent(b, &down);
      }
      QKeyEvent release(QEvent::KeyRelease, k, m, text);
      QApplication::sendEvent(b, &release);
    } else {
      QTest::keyClick(b, k, m);
    }
    QCOMPARE(clicked.count(), clicks);
  }

  void helpers() {
    QCOMPARE(platform::dateText(QDate(2026, 12, 15)), QStringLiteral("12-15-2026"));
    QCOMPARE(platform::dateText(QDate(2027, 1, 5)), QStringLiteral("01-05-2027"));
    QCOMPARE(platform::twipsToPixels(15255), 1017);
    QCOMPARE(platform::twipsRect(240, 840, 10575, 9135), QRect(16, 56, 705, 609));
    QCOMPARE(platform::paletteColor(8), QColor(128, 128, 128));
    QCOMPARE(platform::paletteColor(12), QColor(255, 0, 0));
  }

  void programStarts() {
    QTemporaryDir programs, work;
    writeScript(programs.filePath(QStringLiteral("probe")), "pwd > where.txt\n");
    writeScript(work.filePath(QStringLiteral("decoy")), "touch decoy-ran\n");
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());

    platform::ProgramStarter starter(programs.path());
    auto pid = starter.start(QStringLiteral("probe"), platform::WindowStyle::Hidden);
    QVERIFY(pid.has_value());
    QVERIFY(testing_gui::waitForExit(*pid, 5000));
    // It ran in the current folder, not in its own.
    QFile where(work.filePath(QStringLiteral("where.txt")));
    QVERIFY(where.open(QIODevice::ReadOnly));
    QCOMPARE(QDir(QString::fromUtf8(where.readAll().trimmed())).canonicalPath(),
             QDir(work.path()).canonicalPath());

    // Only from the program folder, by a bare name.
    QVERIFY(!starter.start(QStringLiteral("decoy"), platform::WindowStyle::Hidden));
    QVERIFY(!starter.start(QStringLiteral("missing"), platform::WindowStyle::Hidden));
    QVERIFY(!starter.start(QStringLiteral("../probe"), platform::WindowStyle::Hidden));
    QVERIFY(!starter.start(QString(), platform::WindowStyle::Hidden));
    // No terminal: a normal window falls back to a detached start.
    starter.setUseTerminal(false);
    pid = starter.start(QStringLiteral("probe"), platform::WindowStyle::Normal);
    QVERIFY(pid.has_value());
    QVERIFY(testing_gui::waitForExit(*pid, 5000));
    QDir::setCurrent(before);
  }

  // A child program reports its end through its process, while the events
  // run; its error output can be read, and only the program folder's
  // programs start.
  void childProgramsReportTheirEnd() {
    QTemporaryDir programs;
    writeScript(programs.filePath(QStringLiteral("slow")),
                "sleep 0.5\necho 'slow: B2F.dat, line 3: not a number' >&2\nexit 2\n");
    platform::ProgramStarter starter(programs.path());
    QObject owner;
    QProcess* child = starter.startChild(QStringLiteral("slow"), &owner);
    QVERIFY(child);
    QCOMPARE(child->parent(), &owner);
    bool ranMeanwhile = false;
    QTimer::singleShot(50, [&] { ranMeanwhile = child->state() == QProcess::Running; });
    QSignalSpy finished(child, &QProcess::finished);
    QVERIFY(finished.wait(5000));
    QVERIFY(ranMeanwhile);
    QCOMPARE(child->exitCode(), 2);
    QCOMPARE(child->readAllStandardError(), QByteArray("slow: B2F.dat, line 3: not a number\n"));

    QVERIFY(!starter.startChild(QStringLiteral("missing"), &owner));
    QVERIFY(!starter.startChild(QStringLiteral("../slow"), &owner));
  }
};

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"

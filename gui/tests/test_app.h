#pragma once
// A program run for tests: an App in a temporary working folder holding
// small attenuation tables, recorded messages instead of modal boxes, and
// a program folder with stand-in console programs.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <cmath>
#include <memory>

#include "app/app.h"
#include "platform/message_box.h"
#include "platform/picture_box.h"
#include "platform/program_starter.h"
#include "windows/main_input_window.h"
#include "windows/window_catalog.h"

namespace testing_gui {

inline void writeText(const QString& path, const QByteArray& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
  f.write(text);
}

// A window's control by the name the system gives it ("Text9", "Command1").
template <class T>
T* control(const QWidget& window, const char* name) {
  T* c = window.findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("%s has no control %s", qPrintable(window.objectName()), name);
  return c;
}
inline QLineEdit* textBox(const QWidget& w, const char* name) {
  return control<QLineEdit>(w, name);
}
inline QPushButton* button(const QWidget& w, const char* name) {
  return control<QPushButton>(w, name);
}
inline QRadioButton* optionButton(const QWidget& w, const char* name) {
  return control<QRadioButton>(w, name);
}
inline QComboBox* comboBox(const QWidget& w, const char* name) {
  return control<QComboBox>(w, name);
}
inline QCheckBox* checkBox(const QWidget& w, const char* name) {
  return control<QCheckBox>(w, name);
}
inline platform::PictureBox* pictureBox(const QWidget& w, const char* name) {
  return control<platform::PictureBox>(w, name);
}
inline QLabel* labelControl(const QWidget& w, const char* name) { return control<QLabel>(w, name); }
inline QGroupBox* frameBox(const QWidget& w, const char* name) {
  return control<QGroupBox>(w, name);
}
inline QListWidget* fileList(const QWidget& w, const char* name) {
  return control<QListWidget>(w, name);
}

inline QByteArray readText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Lines of a CR LF file without their ends.
inline QList<QByteArray> readLines(const QString& path) {
  QList<QByteArray> lines = readText(path).split('\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  for (auto& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  return lines;
}

// The process number a stand-in notes with `echo $$ > file`, read once its
// line is whole: the shell makes the file before it writes the number. 0
// when no line came within `ms`.
inline qint64 notedPid(const QString& path, int ms = 5000) {
  qint64 pid = 0;
  const bool noted = QTest::qWaitFor(
      [&] {
        const QByteArray text = readText(path);
        if (!text.endsWith('\n')) return false;
        pid = text.trimmed().toLongLong();
        return true;
      },
      ms);
  return noted ? pid : 0;
}

// 300 records of energy and a smooth attenuation coefficient (1/cm).
inline QByteArray attenuationTable(double scale) {
  QByteArray out;
  for (int i = 1; i <= 300; ++i) {
    const double e = 0.5 * i;
    out += QByteArray::number(e, 'E', 4) + "    " +
           QByteArray::number(scale * 1000.0 / (e * e * e / 100.0 + 5.0) + 0.2 * scale, 'E', 6) +
           "\r\n";
  }
  return out;
}

inline QByteArray leadTable() {
  QByteArray out = "11.35\r\n";
  for (int i = 1; i <= 300; ++i)
    out += QByteArray::number(0.5 * i) + "," + QByteArray::number(5.0 + 0.01 * i) + ",1,2\r\n";
  return out;
}

// 300 records of energy, air kerma and dose at 3 mm; the factor rises from
// 0 at 5 keV.
inline QByteArray doseTable(int records = 300) {
  QByteArray out;
  for (int i = 1; i <= records; ++i) {
    const double e = 0.5 * i;
    const double air = 1000.0 / (e * e) + 0.5;
    const double factor = e <= 5 ? 0 : 1.35 * (1 - std::exp(-(e - 5) / 15));
    out += QByteArray::number(e, 'E', 4) + "    " + QByteArray::number(air, 'E', 6) + "    " +
           QByteArray::number(air * factor, 'E', 6) + "\r\n";
  }
  return out;
}

// A stand-in console program: a shell script with `body`, executable.
inline void writeProgram(const QString& path, const QByteArray& body) {
  writeText(path, "#!/bin/sh\n" + body);
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

struct TestWorld {
  QTemporaryDir work;
  QTemporaryDir programs;
  QString previousDir;
  platform::RecordedMessages messages;
  platform::ProgramStarter starter{programs.path()};
  int endCalls = 0;
  std::unique_ptr<gui::App> app;

  TestWorld() {
    previousDir = QDir::currentPath();
    QDir::setCurrent(work.path());
    writeTables();
    starter.setUseTerminal(false);
    app = std::make_unique<gui::App>(messages, starter, [this] { ++endCalls; });
    gui::defineWindows(*app);
  }
  ~TestWorld() {
    app.reset();
    QDir::setCurrent(previousDir);
  }

  QString file(const char* name) const { return work.filePath(QString::fromLatin1(name)); }

  void writeTables() {
    writeText(file("Tungsten.dat"), attenuationTable(20.0));
    writeText(file("Aluminum.atc"), attenuationTable(1.0));
    writeText(file("Copper.dat"), attenuationTable(8.0));
    writeText(file("Pb.csv"), leadTable());
  }

  // A stand-in alucalc that waits `delay` seconds, then writes `hvl` to
  // "HVL_S2.dat" (nothing when `hvl` is empty) in the current folder.
  void installAlucalc(const QByteArray& hvl, const char* delay = "0") {
    QByteArray body = "sleep " + QByteArray(delay) + "\n";
    if (!hvl.isEmpty())
      body += "printf '" + hvl + "' > HVL_S2.dat.tmp && mv HVL_S2.dat.tmp HVL_S2.dat\n";
    writeProgram(programs.filePath(QStringLiteral("alucalc")), body);
  }
};

// Any window by its number, as the platform's window base.
inline platform::FormBase& windowById(gui::App& app, gui::WindowId id) {
  return app.windows.get(static_cast<int>(id));
}

// The spectrum button of the main window of the edition chosen.
inline bool computeSpectrum(TestWorld& world) {
  return gui::getWindow<gui::MainInputWindow>(*world.app, world.app->state.Edition)
      .ComputeSpectrum();
}

// A result loaded with the focus distance and short field axis that the
// map's beam edges start from and open by, and nothing else.
inline void loadBeamGeometry(gui::App& app, double focusSurfaceDistance, double fieldShortAxis) {
  gui::LoadedResult r;
  r.conditions[2] = focusSurfaceDistance;
  r.conditions[4] = fieldShortAxis;
  app.result.replace(std::move(r), QStringLiteral("beam.data"));
}

// Runs events until no press waits for a console program any more: a
// press that needs alucalc's or gridfine's output goes on when it ends.
inline bool settle(TestWorld& world, int ms = 10000) {
  return QTest::qWaitFor([&] { return !world.app->programs.waiting(); }, ms);
}

// Rows of both editions with the two Enter keys, Return and keypad Enter,
// for a test that presses a control by the keyboard.
inline void addEnterKeyRows() {
  QTest::addColumn<int>("edition");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Return, Japanese") << 1 << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("Return, English") << 2 << int(Qt::Key_Return) << int(Qt::NoModifier);
  QTest::newRow("keypad Enter, Japanese") << 1 << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::newRow("keypad Enter, English") << 2 << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

}  // namespace testing_gui

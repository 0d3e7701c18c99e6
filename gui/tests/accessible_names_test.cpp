// What assistive tools read in each of the program's windows, made through
// the catalog: every window is a window (or a dialog) named by its caption,
// and every input control has a name: text boxes, lists, and buttons that
// show only a picture. Qt under Unix gives a combo box its text as its name
// and relates it to its label; the text field inside, which takes the
// focus, must carry the name.
#include <QAbstractButton>
#include <QAccessible>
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

using gui::App;
using gui::Edition;
using platform::FormBase;

namespace {

QString spokenName(QObject* object) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(object);
  return i ? i->text(QAccessible::Name) : QString();
}

// Every window of the program, and what one of its controls is called.
struct Window {
  const char* row;
  gui::WindowId id;
  QAccessible::Role role;
  const char* control;  // object name; for a combo box, its text field is asked
  const char* name;
};

const Window kWindows[] = {
    {"Form1 results, Japanese", gui::WindowId::JapaneseResults, QAccessible::Window, "Text5",
     "鉛防護"},
    {"Form2 main input, Japanese", gui::WindowId::JapaneseMainInput, QAccessible::Window, "Text1",
     "Ｘ線管電圧"},
    {"Form3 air-kerma map", gui::WindowId::KermaMap, QAccessible::Window, "Text12",
     "Inherent filtration"},
    {"Form4 geometry", gui::WindowId::Geometry, QAccessible::Window, "Command2",
     "Display upside down"},
    {"Form5 eye-lens dose", gui::WindowId::EyeLens, QAccessible::Window, "Combo2",
     "Protective glasses"},
    {"Form6 spectrum", gui::WindowId::Spectrum, QAccessible::Window, "Command1", "OK"},
    {"Form7 start", gui::WindowId::Start, QAccessible::Window, "Command1", "English edition"},
    {"Form8 main input, English", gui::WindowId::EnglishMainInput, QAccessible::Window, "Text14",
     "Field size at FSD Short axis"},
    {"Form9 results, English", gui::WindowId::EnglishResults, QAccessible::Window, "Command8",
     "Compute the air kerma behind the Pb shield"},
    {"Form10 conversion chart", gui::WindowId::DoseChart, QAccessible::Window, "Command1", "Close"},
    {"Form11 phantom", gui::WindowId::Phantom, QAccessible::Window, "Command1", "Close"},
    {"Form12 simulation start, Japanese", gui::WindowId::JapaneseSimulationStart,
     QAccessible::Dialog, "Text1", "入射光子数（ヒストリー）"},
    {"Form13 simulation start, English", gui::WindowId::EnglishSimulationStart, QAccessible::Dialog,
     "Text2", "File name to save the result"},
};

}  // namespace

class AccessibleNamesTest : public QObject {
  Q_OBJECT
 private slots:
  void everyWindowAndInputIsNamed_data() {
    QTest::addColumn<int>("index");
    for (int k = 0; k < int(std::size(kWindows)); ++k) QTest::newRow(kWindows[k].row) << k;
  }

  void everyWindowAndInputIsNamed() {
    QFETCH(int, index);
    const Window& expected = kWindows[index];
    testing_gui::TestWorld world;
    FormBase& window = testing_gui::windowById(*world.app, expected.id);
    window.show();

    QAccessibleInterface* w = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(w);
    QCOMPARE(w->role(), expected.role);
    QCOMPARE(w->text(QAccessible::Name), window.windowTitle());

    QStringList unnamed;
    auto check = [&](QWidget* control, QObject* asked) {
      if (spokenName(asked).trimmed().isEmpty()) unnamed << control->objectName();
    };
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
      if (!qobject_cast<QComboBox*>(box->parentWidget())) check(box, box);
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
      check(list, list->lineEdit());
      if (list->accessibleName().isEmpty()) unnamed << list->objectName();
    }
    for (QListWidget* list : window.findChildren<QListWidget*>()) check(list, list);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
      if (button->text().isEmpty()) check(button, button);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("unnamed: ") + unnamed.join(u' ')));

    // Named by the caption beside it (or its own).
    QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(expected.control));
    QVERIFY(control);
    if (auto* list = qobject_cast<QComboBox*>(control)) control = list->lineEdit();
    QCOMPARE(spokenName(control), QString::fromUtf8(expected.name));
  }
};

QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"

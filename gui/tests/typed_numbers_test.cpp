// Numbers typed with a Japanese input method, in every window that reads a
// numeric box: full-width digits, point, signs and exponent letters give
// what their ASCII twins give, in the file written, the column computed,
// the curve drawn or the refusal shown.
#include <QTest>

#include "result_fixture.h"
#include "windows/eye_lens_window.h"
#include "windows/main_input_window.h"
#include "windows/results_window.h"
#include "windows/simulation_start_window.h"
#include "windows/start_window.h"

using testing_gui::TestWorld;

namespace {

constexpr const char* kHvl = " 2.345\r\n 31.24\r\n 3.456\r\n 35.67\r\n     123456800.\r\n";

// What the press that reads the box does with it.
enum class Reading {
  Spectrum,         // main window, "X-ray spectrum": "B_SPCTL.dat"
  SimulationStart,  // main window, "Monte Carlo simulation", then the start: "B2F.txt"
  Shield,           // results window, the shield button: the shielded column
  ScatterAngle,     // results window, the scattered spectrum: the curve drawn
  EyeLens,          // eye-lens window, OK: the factor and dose columns
};

struct World : TestWorld {
  explicit World(int edition) {
    installAlucalc(kHvl);
    testing_gui::installProgram(*this, "photrak", "");
    testing_gui::installProgram(*this, "gridfine", "cp B2F.dat F2B.dat\n");
    testing_gui::writeText(file("d-DperK.dDk"), testing_gui::doseTable());
    testing_gui::writeResult(file("a.data"), testing_gui::sampleResult());
    gui::getWindow<gui::StartWindow>(*app).ChooseEdition(static_cast<gui::Edition>(edition));
  }
  gui::MainInputWindow& main() {
    return gui::getWindow<gui::MainInputWindow>(*app, app->state.Edition);
  }
  // The results window with "a.data" loaded.
  gui::ResultsWindow& results() {
    main().OpenResultsWindow();
    auto& r = gui::getWindow<gui::ResultsWindow>(*app, app->state.Edition);
    QListWidget* list = testing_gui::fileList(r, "File1");
    const auto items = list->findItems(QStringLiteral("a.data"), Qt::MatchExactly);
    if (items.size() != 1) qFatal("a.data is not listed");
    list->setCurrentItem(items[0]);
    QTest::mouseClick(testing_gui::button(r, "Command11"), Qt::LeftButton);
    testing_gui::settle(*this);
    if (!app->result.isLoaded()) qFatal("a.data did not load");
    return r;
  }
};

void type(QWidget& window, const QString& box, const QString& text) {
  if (auto* combo = window.findChild<QComboBox*>(box))
    combo->setCurrentText(text);
  else
    testing_gui::textBox(window, qPrintable(box))->setText(text);
}

void press(QWidget& window, const char* button) {
  QTest::mouseClick(testing_gui::button(window, button), Qt::LeftButton);
}

QStringList numberedLines(const QString& path) {
  QStringList out;
  const QList<QByteArray> lines = testing_gui::readLines(path);
  for (int n = 0; n < lines.size(); ++n)
    out << QStringLiteral("line %1: %2").arg(n + 1).arg(QString::fromLatin1(lines[n]));
  return out;
}

QStringList boxTexts(const std::vector<QLineEdit*>& boxes) {
  QStringList out;
  for (QLineEdit* b : boxes) out << b->objectName() + ": " + b->text();
  return out;
}

// `text` typed into `box` and the press made: what came of it, messages
// included.
QStringList outcome(int edition, Reading reading, const QString& box, const QString& text) {
  World w(edition);
  QStringList out;
  switch (reading) {
    case Reading::Spectrum:
      type(w.main(), box, text);
      press(w.main(), "Command1");
      out = numberedLines(w.file("B_SPCTL.dat"));
      break;
    case Reading::SimulationStart: {
      press(w.main(), "Command1");  // a spectrum to simulate
      testing_gui::settle(w);
      const bool inDialog = box == QLatin1String("Text1");
      if (!inDialog) type(w.main(), box, text);
      press(w.main(), "Command3");
      auto* dialog = gui::existingWindow<gui::SimulationStartWindow>(*w.app, w.app->state.Edition);
      if (dialog && dialog->isVisible()) {
        if (inDialog) type(*dialog, box, text);
        press(*dialog, "Command1");
      }
      out = numberedLines(w.file("B2F.txt"));
      break;
    }
    case Reading::Shield: {
      gui::ResultsWindow& r = w.results();
      type(r, box, text);
      press(r, "Command8");
      for (int j = 2; j <= 8; ++j) out << boxTexts({r.shieldedBox(j)});
      break;
    }
    case Reading::ScatterAngle: {
      gui::ResultsWindow& r = w.results();
      const platform::PictureBox& plot = *testing_gui::pictureBox(r, "Picture1");
      const std::size_t before = plot.record().size();
      type(r, box, text);
      press(r, "Command6");
      // The legend repeats the text as typed; the rest is the reading.
      for (std::size_t n = before; n < plot.record().size(); ++n) {
        const platform::DrawOp& op = plot.record()[n];
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(int(op.kind))
                   .arg(op.x1)
                   .arg(op.y1)
                   .arg(op.x2)
                   .arg(op.y2)
                   .arg(op.color.name());
      }
      break;
    }
    case Reading::EyeLens: {
      press(w.results(), "Command2");
      auto& e = gui::getWindow<gui::EyeLensWindow>(*w.app);
      type(e, box, text);
      press(e, "Command1");
      for (int j = 2; j <= 8; ++j) out << boxTexts({e.factorBox(j), e.doseBox(j)});
      break;
    }
  }
  return out + w.messages.all;
}

}  // namespace

Q_DECLARE_METATYPE(Reading)

class TypedNumbersTest : public QObject {
  Q_OBJECT
 private slots:
  void fullWidthFormsReadAsTheirAsciiTwins_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("twin");
    QTest::addColumn<QString>("used");  // the value as used, where it is written out
    const auto row = [](const char* name, int edition, Reading reading, const char* box,
                        const char* typed, const char* twin, const char* used = "") {
      QTest::newRow(name) << edition << reading << QString::fromLatin1(box)
                          << QString::fromUtf8(typed) << QString::fromLatin1(twin)
                          << QString::fromLatin1(used);
    };
    using R = Reading;
    row("Al filter", 1, R::Spectrum, "Text3", "３", "3", "line 305: 03.000");
    row("tube voltage", 1, R::Spectrum, "Text1", "１００", "100", "line 302: 100.0");
    row("target angle", 2, R::Spectrum, "Text5", "１５", "15", "line 303: 15.0");
    row("inherent filtration", 2, R::Spectrum, "Text2", "２．０", "2.0", "line 304: 02.000");
    row("Cu filter, exponent", 1, R::Spectrum, "Text4", "１ｅ－１", "1e-1", "line 306: 00.100");
    row("focus distance", 1, R::SimulationStart, "Text7", "６０", "60", "line 2: 60.0");
    row("long axis with unit", 2, R::SimulationStart, "Text13", "２５ｃｍ", "25cm", "line 3: 25.0");
    row("short axis", 1, R::SimulationStart, "Text14", "１２．５", "12.5", "line 4: 12.5");
    row("histories", 2, R::SimulationStart, "Text1", "１００００", "10000", "line 5: 1.000E+04");
    row("Pb shield", 1, R::Shield, "Text5", "０.５", "0.5");
    row("Pb shield, full-width sign", 2, R::Shield, "Text5", "－１", "-1");
    row("Pb shield, minus sign", 1, R::Shield, "Text5", "\u2212１", "-1");
    row("scattering angle", 2, R::ScatterAngle, "Combo1", "９０", "90");
    row("scattering angle, Japanese", 1, R::ScatterAngle, "Combo1", "１３５", "135");
    row("eye-lens protection", 2, R::EyeLens, "Text3", "０．５", "0.5");
    row("eye-lens glasses", 1, R::EyeLens, "Combo2", "０．２５", "0.25");
  }
  void fullWidthFormsReadAsTheirAsciiTwins() {
    QFETCH(int, edition);
    QFETCH(Reading, reading);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, twin);
    QFETCH(QString, used);
    const QStringList fromTwin = outcome(edition, reading, box, twin);
    // The row tells a number from a text that counts as 0.
    QVERIFY(fromTwin != outcome(edition, reading, box, QStringLiteral("abc")));
    if (!used.isEmpty()) QVERIFY2(fromTwin.contains(used), qPrintable(fromTwin.join('\n')));
    QCOMPARE(outcome(edition, reading, box, typed), fromTwin);
  }
};

QTEST_MAIN(TypedNumbersTest)
#include "typed_numbers_test.moc"

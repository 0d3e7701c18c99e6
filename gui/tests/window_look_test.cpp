// How the windows look: the font sizes of the results window and the map's
// conditions panel, every caption whole inside its control, no caption
// running into a control, no control cut by its window, and the start
// window's example map with its bands from magenta to grey in order beside
// the phantom's cross-section.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QTextLayout>
#include <functional>

#include "pictures/pictures.h"
#include "platform/controls.h"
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

const std::pair<const char*, gui::WindowId> kWindows[] = {
    {"Form1 results, Japanese", gui::WindowId::JapaneseResults},
    {"Form2 main input, Japanese", gui::WindowId::JapaneseMainInput},
    {"Form3 air-kerma map", gui::WindowId::KermaMap},
    {"Form4 geometry", gui::WindowId::Geometry},
    {"Form5 eye-lens dose", gui::WindowId::EyeLens},
    {"Form6 spectrum", gui::WindowId::Spectrum},
    {"Form7 start", gui::WindowId::Start},
    {"Form8 main input, English", gui::WindowId::EnglishMainInput},
    {"Form9 results, English", gui::WindowId::EnglishResults},
    {"Form10 conversion chart", gui::WindowId::DoseChart},
    {"Form11 phantom", gui::WindowId::Phantom},
    {"Form12 simulation start, Japanese", gui::WindowId::JapaneseSimulationStart},
    {"Form13 simulation start, English", gui::WindowId::EnglishSimulationStart},
};

QRect inWindow(const QWidget* w, const QRect& r) {
  return QRect(w->mapTo(w->window(), r.topLeft()), r.size());
}

bool isInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QListWidget*>(w);
}

// Where a label draws its text, in its own coordinates; nothing for rich
// text (sized to its text where it is used).
std::optional<QRect> labelText(const QLabel* l) {
  if (l->text().isEmpty() || Qt::mightBeRichText(l->text())) return std::nullopt;
  const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
  return QFontMetrics(l->font()).boundingRect(l->contentsRect(), flags, l->text());
}

// What of a window's captions does not show whole, or runs into a control.
QStringList faults(const QWidget& window) {
  QStringList found;
  auto name = [](const QWidget* w) {
    return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
  };
  const QRect client = window.rect();
  QList<QWidget*> inputs;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    if (!client.contains(inWindow(w, w->rect())))
      found << QStringLiteral("%1 cut by the window").arg(name(w));
    if (isInput(w) && !qobject_cast<const QComboBox*>(w->parentWidget())) inputs << w;
  }
  for (QLabel* l : window.findChildren<QLabel*>()) {
    if (!l->isVisibleTo(&window)) continue;
    const std::optional<QRect> text = labelText(l);
    if (!text) continue;
    if (!l->contentsRect().contains(*text))
      found << QStringLiteral("\"%1\" not whole").arg(l->text());
    const QRect drawn = inWindow(l, *text);
    for (QWidget* input : inputs)
      if (drawn.intersects(inWindow(input, input->rect())))
        found << QStringLiteral("\"%1\" runs into %2").arg(l->text(), name(input));
  }
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(&window) || b->text().isEmpty()) continue;
    const QFontMetrics m(b->font());
    bool whole = true;
    if (auto* wrapping = dynamic_cast<platform::WrappingButton*>(b)) {
      // Its lines, broken as the button breaks them, fit across and down.
      const QRect area = wrapping->captionArea();
      QTextLayout layout(wrapping->drawnCaption(), b->font());
      QTextOption option(Qt::AlignCenter);
      option.setWrapMode(QTextOption::WordWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      int lines = 0;
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        whole = whole && line.naturalTextWidth() <= area.width();
        ++lines;
      }
      layout.endLayout();
      whole = whole && (lines - 1) * m.lineSpacing() + m.height() <= area.height();
    } else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
      whole = b->width() >= b->sizeHint().width() && b->height() >= m.height();
    } else {
      // A button keeps a few pixels of its face on either side.
      whole = m.horizontalAdvance(b->text()) + 8 <= b->width() && m.height() <= b->height();
    }
    if (!whole) found << QStringLiteral("\"%1\" not whole on %2").arg(b->text(), name(b));
  }
  for (int i = 0; i < inputs.size(); ++i)
    for (int k = i + 1; k < inputs.size(); ++k) {
      const QWidget* a = inputs[i];
      const QWidget* b = inputs[k];
      if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      if (inWindow(a, a->rect()).intersects(inWindow(b, b->rect())))
        found << QStringLiteral("%1 overlaps %2").arg(name(a), name(b));
    }
  return found;
}

QLabel* labelWithText(const QWidget& w, const QString& text) {
  for (QLabel* l : w.findChildren<QLabel*>())
    if (l->text() == text || l->text().startsWith(text)) return l;
  return nullptr;
}

}  // namespace

class WindowLookTest : public QObject {
  Q_OBJECT
 private slots:
  void captionsWholeAndClear_data() {
    QTest::addColumn<int>("index");
    for (int k = 0; k < int(std::size(kWindows)); ++k) QTest::newRow(kWindows[k].first) << k;
  }

  void captionsWholeAndClear() {
    QFETCH(int, index);
    testing_gui::TestWorld world;
    FormBase& window = testing_gui::windowById(*world.app, kWindows[index].second);
    window.show();
    const QStringList found = faults(window);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
  }

  // The English results window in 14.25 pt throughout, its file title in
  // 15.75 pt; the map window's conditions panel in 14.25 pt.
  void resultsAndMapPanelFontSizes_data() {
    QTest::addColumn<bool>("map");
    QTest::addColumn<QString>("control");  // object name, or a label's text
    QTest::addColumn<double>("points");
    for (const char* name : {"Command5", "Command6", "Check1", "Command11", "Text9", "Combo1"})
      QTest::addRow("results %s", name) << false << QString::fromLatin1(name) << 14.25;
    for (const char* text : {"Air kerma below are", "Scattering", "angle", "no Pb shield",
                             "photons", "Scattering angle =", "Tube voltage"})
      QTest::addRow("results \"%s\"", text) << false << QString::fromLatin1(text) << 14.25;
    QTest::addRow("results file title") << false << QStringLiteral("Select file") << 15.75;
    for (const char* text : {"Tube voltage", "Inherent filtration", "Field size at FSD", "History",
                             "kV", "degree", "photons", "x"})
      QTest::addRow("map \"%s\"", text) << true << QString::fromLatin1(text) << 14.25;
    QTest::addRow("map Text25") << true << QStringLiteral("Text25") << 14.25;
  }

  void resultsAndMapPanelFontSizes() {
    QFETCH(bool, map);
    QFETCH(QString, control);
    QFETCH(double, points);
    testing_gui::TestWorld world;
    QWidget& window = map ? static_cast<QWidget&>(gui::getWindow<gui::KermaMapWindow>(*world.app))
                          : gui::getWindow<gui::ResultsWindow>(*world.app, Edition::English);
    QWidget* w = window.findChild<QWidget*>(control);
    if (!w) w = labelWithText(window, control);
    QVERIFY2(w, qPrintable(control));
    QCOMPARE(w->font().pointSizeF(), points);
  }

  // The blue note of the results window breaks its lines at blanks, but
  // never inside "1 Gy".
  void noteKeepsOneGyTogether() {
    testing_gui::TestWorld world;
    for (Edition edition : {Edition::Japanese, Edition::English}) {
      QWidget& w = gui::getWindow<gui::ResultsWindow>(*world.app, edition);
      QLabel* note = nullptr;
      for (QLabel* l : w.findChildren<QLabel*>())
        if (l->wordWrap() && l->text().contains(QStringLiteral("Gy"))) note = l;
      QVERIFY(note);
      const QString text = note->text();
      int at = text.indexOf(QStringLiteral("1 Gy"));
      if (at < 0) at = text.indexOf(QStringLiteral("1\u00A0Gy"));
      QVERIFY(at >= 0);
      QTextLayout layout(text, note->font());
      QTextOption option;
      option.setWrapMode(QTextOption::WordWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(note->contentsRect().width());
        const int end = line.textStart() + line.textLength();
        QVERIFY2(end <= at + 1 || end >= at + 4,
                 qPrintable(text.mid(line.textStart(), line.textLength())));
      }
      layout.endLayout();
    }
  }

  // The results windows' outer width is 18600 twips (Japanese) or 18675
  // (English), with the classic frame offscreen; their height holds the
  // bottom row of controls, which ends 9855 twips down.
  void resultsWindowsOuterSize() {
    testing_gui::TestWorld world;
    for (auto [edition, width] : {std::pair{Edition::Japanese, 18600}, {Edition::English, 18675}}) {
      gui::ResultsWindow& w = gui::getWindow<gui::ResultsWindow>(*world.app, edition);
      QCOMPARE(w.frameInUse(), platform::kDefaultFrame);
      QCOMPARE(w.width() + 8, platform::twipsToPixels(width));
      QVERIFY(w.height() >= platform::twipsToPixels(9855));
    }
  }

  // The example map of the start window: the phantom's cross-section wider
  // than thick at the left; beside it, along the entrance surface, the
  // bands magenta, red, yellow, green, blue, violet and grey, each a
  // band of its own.
  void exampleMap() {
    QImage image(533, 415, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter p(&image);
      p.drawPicture(0, 0, gui::pictures::exampleMap());
    }
    const QRgb phantom = qRgb(192, 255, 255);
    QRect body;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < 160; ++x)
        if (image.pixel(x, y) == phantom) body |= QRect(x, y, 1, 1);
    QVERIFY(!body.isEmpty());
    QVERIFY2(body.width() * 2 >= body.height() * 3 - 6, "the cross-section is 30 x 20 cm");
    QVERIFY(qAbs(body.bottom() - 215) <= 2);  // on the entrance surface

    const QList<QRgb> bands = {qRgb(255, 0, 255),  qRgb(255, 0, 0),   qRgb(255, 255, 0),
                               qRgb(0, 176, 80),   qRgb(0, 112, 192), qRgb(112, 48, 160),
                               qRgb(126, 126, 126)};
    QList<QRgb> seen;
    QList<int> widths;
    for (int x = 160; x < 500; ++x) {
      const QRgb c = image.pixel(x, 213);
      if (!bands.contains(c)) continue;  // grid lines
      if (seen.isEmpty() || seen.back() != c) {
        seen << c;
        widths << 0;
      }
      ++widths.back();
    }
    QCOMPARE(seen, bands);
    for (int w : widths) QVERIFY2(w >= 10, "every band shows");
  }
};

QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"

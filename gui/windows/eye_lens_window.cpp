/*
 * Builds the eye-lens dose window and fills its table of results. LoadDoseTables reads the dose
 * table and the lead table, stores both in the catalog's window and shows it; ComputeEyeLensDose
 * checks the glasses and protection thicknesses, combines them through totalLeadThickness and, for
 * each shown scattering angle, fills a conversion-factor box and an eye-lens dose box. When the
 * current result is replaced, the file box takes the new name and all result boxes are emptied, so
 * figures from an older result never sit beside a new name. The chart button draws and shows the
 * chart window, and Close hides both.
 */
#include "windows/eye_lens_window.h"

#include <cmath>

#include <formats/data_tables.h>
#include <formats/text_error.h>
#include <formats/windowed_io.h>

#include "app/app.h"
#include "app/refusal_log.h"
#include "model/choice_lists.h"
#include "model/eye_lens_dose.h"
#include "model/lead_shield.h"
#include "model/text_input.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "windows/dose_chart_window.h"
#include "windows/window_catalog.h"

namespace gui {

namespace {

constexpr double kFontPoints = 14.25;   // pt
constexpr double kNoteFontPoints = 11;  // pt; "not computable" fits the boxes
constexpr int kRowPitch = 480;          // twips between result rows
constexpr int kFirstRowTop = 4920;      // twips
constexpr int kHeadingTop = 4380;       // twips, the column headings
// The two columns of result boxes, in twips.
constexpr int kFactorColumnLeft = 2160;
// The two columns start 1920 twips apart, which leaves 105 twips between the 1815-twip-wide boxes.
constexpr int kDoseColumnLeft = 4080;
constexpr int kResultBoxWidth = 1815;
constexpr int kResultBoxHeight = 375;
using platform::kBlue;
using platform::kRed;

// Row r of the table uses label r, so there must be one label for each angle from kFirstShownAngle
// to kLastShownAngle.
const char* const kAngleLabels[] = {"45 degree",  "60 degree",  "75 degree", "90 degree",
                                    "105 degree", "120 degree", "135 degree"};
const char* const kNotComputable = "not computable";

QLabel* fixedText(QWidget* parent, const QString& text, int left, int top, const QFont& font,
                  const QColor& color = Qt::black) {
  // The rectangle has zero size; adjustSize below gives the label the size of its text, so only
  // left and top matter.
  QLabel* label =
      platform::makeLabel(parent, {}, text, platform::Twips{left, top, 0, 0}, font, color);
  label->adjustSize();
  return label;
}

// A text ending at `right` twips.
QLabel* fixedTextEndingAt(QWidget* parent, const QString& text, int right, int top,
                          const QFont& font) {
  QLabel* label = fixedText(parent, text, 0, top, font);
  // The width is known only after fixedText has sized the label, so it is built at left 0 and then
  // moved: with right 1800 the label's right edge lands at the pixel position of 1800 twips.
  label->move(platform::twipsToPixels(right) - label->width(), label->y());
  return label;
}

// A red symbol set with subscripts (rich text), sized to its text.
QLabel* symbol(QWidget* parent, const QString& html, int left, int top, const QFont& font) {
  QLabel* label = fixedText(parent, html, left, top, font, kRed);
  label->setTextFormat(Qt::RichText);
  // Sized again once the format is fixed as rich text, so the width is that of the text as shown.
  label->adjustSize();
  return label;
}

const QString kRatioSymbol = QStringLiteral("D<sub>3mm</sub>&nbsp;/&nbsp;K<sub>air</sub>");
const QString kEyeLensSymbol = QStringLiteral("D<sub>eye&nbsp;lens</sub>");
// The column headings as they are read aloud.
const QString kRatioName = QStringLiteral("D3mm / Kair");
const QString kDoseName = QStringLiteral("D eye lens, Gy");

// A column heading centred over the column at `columnLeft`.
void centreOver(QLabel* heading, int columnLeft) {
  // Centres the heading on the column's middle: 2160 + 1815/2 = 3067 twips for the factor column,
  // 4080 + 907 = 4987 for the dose column. The heading keeps its top.
  heading->move(platform::twipsToPixels(columnLeft + kResultBoxWidth / 2) - heading->width() / 2,
                heading->y());
}

QLineEdit* resultBox(QWidget* parent, int number, int left, int row, const QFont& font) {
  // Each box is placed by its row: row 2 has its top at 4920 + 2 × 480 = 5880 twips.
  QLineEdit* box = platform::makeTextBox(
      parent, QStringLiteral("Text%1").arg(number),
      platform::Twips{left, kFirstRowTop + kRowPitch * row, kResultBoxWidth, kResultBoxHeight},
      font, true, platform::kLightYellow);
  QPalette pal = box->palette();
  pal.setColor(QPalette::Text, kRed);
  box->setPalette(pal);
  return box;
}

// A result, or the note that there is none in a smaller font.
void showResult(QLineEdit& box, const std::string* value) {
  // A null value means no result for that angle; the note is set in the smaller font so it fits
  // the box.
  box.setFont(platform::timesFont(value ? kFontPoints : kNoteFontPoints));
  box.setText(value ? QString::fromStdString(*value) : QString::fromLatin1(kNotComputable));
}

}  // namespace

EyeLensWindow::EyeLensWindow(App& app, int windowNumber)
    : FormBase(app.windows, windowNumber), app_(app) {
  // A fixed dialog frame, kept out of the task bar.
  setWindowFlag(Qt::Dialog);
  setShownInTaskbar(false);
  setWindowTitle(QStringLiteral("Eye lens dose"));
  setClientSizeTwips(6420, 9465);
  const QFont font = platform::timesFont(kFontPoints);
  setFont(font);

  // connectControls runs last because it connects signals of the controls the build steps create.
  buildTitle(font);
  buildInputs(font);
  buildResultTable(font);
  buildButtons(font);
  connectControls();
}

void EyeLensWindow::buildTitle(const QFont& font) {
  fixedText(this, QStringLiteral("Conversion factor "), 480, 165, font, kBlue);
  symbol(this, kRatioSymbol, 3120, 120, font);
  fixedText(this, QStringLiteral("air kerma to absorbed dose at 3 mm in depth"), 600, 480, font,
            kBlue);
  fixedText(this, QStringLiteral("Eye lens dose"), 480, 960, font, kBlue);
  symbol(this, kEyeLensSymbol, 3120, 840, font);
}

void EyeLensWindow::buildInputs(const QFont& font) {
  QLabel* fileCaption = fixedTextEndingAt(this, QStringLiteral("Data file :"), 1800, 1605, font);
  resultFile_ = platform::makeTextBox(this, QStringLiteral("Text1"),
                                      platform::Twips{1920, 1560, 3735, 450}, font);
  resultFile_->setReadOnly(true);
  platform::labelFor(fileCaption, resultFile_);

  QLabel* protectionCaption =
      fixedTextEndingAt(this, QStringLiteral("Pb protection  ="), 3000, 2295, font);
  protection_ = platform::makeTextBox(this, QStringLiteral("Text3"),
                                      platform::Twips{3120, 2280, 1215, 405}, font);
  protection_->setText(QStringLiteral("0"));
  platform::labelFor(protectionCaption, protection_);
  fixedText(this, QStringLiteral("mm"), 4440, 2295, font);

  QLabel* glassesCaption =
      fixedTextEndingAt(this, QStringLiteral("Protective glasses  ="), 3000, 2790, font);
  glasses_ = platform::makeCombo(this, QStringLiteral("Combo2"),
                                 platform::Twips{3120, 2760, 1215, 435}, font);
  // Needs glasses_, which is created just above.
  resetGlassesList();
  platform::labelFor(glassesCaption, glasses_);
  fixedText(this, QStringLiteral("mm Pb"), 4440, 2790, font);

  okButton_ = platform::makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                   platform::Twips{2880, 3480, 1935, 615}, font);
}

void EyeLensWindow::buildResultTable(const QFont& font) {
  platform::makeRule(this, platform::Twips{240, 4320, 6000, 15}, Qt::black);
  fixedText(this, QStringLiteral("Scattering angle"), 360, 4470, font);
  // The dose's unit in black after its red symbol.
  const QString doseHeading =
      kEyeLensSymbol + QStringLiteral("<span style=\"color:#000000\">&nbsp;&nbsp;Gy</span>");
  // Each heading is made at left 0, then centreOver moves it once its width is known.
  centreOver(symbol(this, kRatioSymbol, 0, kHeadingTop, font), kFactorColumnLeft);
  centreOver(symbol(this, doseHeading, 0, kHeadingTop, font), kDoseColumnLeft);

  // Control numbers, one per row: row 0 pairs Text6 for the factor with Text4 for the dose.
  const int factorNumbers[] = {6, 7, 13, 14, 15, 16, 17};
  const int doseNumbers[] = {4, 8, 9, 10, 11, 12, 19};
  for (int row = 0; row <= kLastShownAngle - kFirstShownAngle; ++row) {
    // The angle label sits 15 twips below its row's boxes and ends at 1920 twips, just left of the
    // factor column at 2160.
    fixedTextEndingAt(this, QString::fromLatin1(kAngleLabels[row]), 1920,
                      kFirstRowTop + kRowPitch * row + 15, font);
    factorBoxes_[row] = resultBox(this, factorNumbers[row], kFactorColumnLeft, row, font);
    doseBoxes_[row] = resultBox(this, doseNumbers[row], kDoseColumnLeft, row, font);
    const QString angle = QString::fromLatin1(kAngleLabels[row]);
    // Names such as "45 degree, D3mm / Kair" let each box be told apart when read aloud.
    platform::setSpokenName(factorBoxes_[row], angle + QStringLiteral(", ") + kRatioName);
    platform::setSpokenName(doseBoxes_[row], angle + QStringLiteral(", ") + kDoseName);
  }
}

void EyeLensWindow::buildButtons(const QFont& font) {
  platform::makeRule(this, platform::Twips{120, 8400, 6120, 15}, Qt::black);
  chartButton_ = platform::makeWrappingButton(
      this, QStringLiteral("Command2"),
      QStringLiteral("Conversion factor for mono-energetic photon beams"),
      platform::Twips{240, 8640, 3885, 645}, font);
  closeButton_ = platform::makeButton(this, QStringLiteral("Command4"), QStringLiteral("Close"),
                                      platform::Twips{4560, 8640, 1365, 645}, font);
  closeButton_->setToolTip(QStringLiteral(" Cancel "));
}

void EyeLensWindow::connectControls() {
  connect(&app_.result, &CurrentResult::replaced, this, [this] { followLoadedResult(); });
  connect(okButton_, &QPushButton::clicked, this, [this] { ComputeEyeLensDose(); });
  connect(chartButton_, &QPushButton::clicked, this, [this] { ShowDoseChart(); });
  connect(closeButton_, &QPushButton::clicked, this, [this] { CloseWindows(); });
}

void EyeLensWindow::clearResults() {
  for (QLineEdit* box : factorBoxes_) box->clear();
  for (QLineEdit* box : doseBoxes_) box->clear();
}

void EyeLensWindow::followLoadedResult() {
  // Empties the result boxes as well, so factors and doses computed for the old result do not stay
  // beside the new file name.
  resultFile_->setText(app_.result.fileName());
  clearResults();
}

void EyeLensWindow::LoadDoseTables(const QString& resultFileName) {
  // This window may be closed while events run between the two files; the
  // window filled at the end is whichever exists then.
  App& app = app_;
  formats::DoseTable dose;
  try {
    // The dose table is read first; if it fails, nothing in the window has changed.
    dose = formats::read_dose_table(formats::kDoseTableName);
  } catch (const formats::InputError& error) {
    refuseTable(app.messages, app.state.Edition, error);
    return;
  }
  platform::yieldToEvents();
  // Stays zero-filled unless the lead table reads without error.
  BinArray lead{};
  try {
    lead = formats::read_lead_table(formats::kLeadTableName);
  } catch (const formats::InputError& error) {
    refuseTable(app.messages, app.state.Edition, error);
    return;
  }
  // Both tables or neither, so the factor and the shield never come from
  // different presses.
  EyeLensWindow& form = getWindow<EyeLensWindow>(app);
  form.tables_ = {dose.air_kerma, dose.dose_3mm, lead};
  // The protection box goes back to "0", while the glasses choice stays as it was.
  form.resultFile_->setText(resultFileName);
  form.protection_->setText(QStringLiteral("0"));
  form.clearResults();
  form.show();
  form.raise();
}

void EyeLensWindow::ComputeEyeLensDose() {
  const QString glassesText = glasses_->currentText();
  const QString protectionText = protection_->text();
  // Either box left empty stops the computation before any number is read.
  if (glassesText.isEmpty() || protectionText.isEmpty()) {
    app_.messages.exclamation(QStringLiteral(" Input Pb thickness ! "));
    return;
  }
  const double glasses = leadingValue(glassesText);
  const double protection = leadingValue(protectionText);
  // Less than no lead would amplify the spectrum beyond any meaning.
  if (!(glasses >= 0) || !(protection >= 0)) {
    app_.messages.exclamation(editionTexts<EyeLensMessages>(app_.state.Edition).negativeLead);
    return;
  }
  // "1e400" reads as infinity: no thickness to compute with.
  if (!std::isfinite(glasses) || !std::isfinite(protection)) {
    app_.messages.exclamation(editionTexts<EyeLensMessages>(app_.state.Edition).hugeLead);
    return;
  }
  const double thickness = totalLeadThickness(glasses, protection);

  const DoseTables& tables = tables_;
  const LoadedResult& r = app_.result.values();
  // j is an angle index; factorBox(j) and doseBox(j) give that angle's boxes, and shielded_[j] is
  // passed along with its spectrum.
  for (int j = kFirstShownAngle; j <= kLastShownAngle; ++j) {
    const std::optional<double> factor =
        kermaToDose3mm(r.scatterSpectra[j], tables.DoseMuLead, thickness, tables.AirKermaCoeff,
                       tables.Dose3mmCoeff, shielded_[j]);
    // An angle with no factor leaves 0 in factors_, and both of its boxes show the note.
    factors_[j] = factor.value_or(0);
    if (!factor) {
      showResult(*factorBox(j), nullptr);
      showResult(*doseBox(j), nullptr);
      continue;
    }
    const std::string factorText = formats::picture_format(*factor, "0.000");
    showResult(*factorBox(j), &factorText);
    // The transmission is taken from the raw spectrum, while the factor came from the other
    // spectrum of the same angle.
    const double transmitted =
        leadTransmission(r.scatterSpectraRaw[j], tables.DoseMuLead, thickness);
    // The dose is kerma × transmission × factor: kerma 0.002, transmission 0.5 and factor 1.2 give
    // 0.0012.
    const std::string doseText =
        formats::picture_format(r.angleKerma[j] * (transmitted * *factor), "0.000E+00");
    showResult(*doseBox(j), &doseText);
  }
}

void EyeLensWindow::ShowDoseChart() {
  DoseChartWindow& chart = getWindow<DoseChartWindow>(app_);
  // If the table cannot be read, the chart window is neither shown nor raised; the failure has
  // already been reported.
  if (!chart.DrawChart()) return;
  chart.show();
  chart.raise();
}

void EyeLensWindow::CloseWindows() {
  // Looks up the chart window only if it exists, so closing never creates one.
  if (DoseChartWindow* chart = existingWindow<DoseChartWindow>(app_)) chart->hide();
  hide();
}

void EyeLensWindow::resetGlassesList() {
  const ChoiceList glasses = glassesChoices();
  // Fills the combo from glassesChoices, passing its items and the entry given as shown.
  platform::fillCombo(*glasses_, glasses.items, glasses.shown);
}

}  // namespace gui

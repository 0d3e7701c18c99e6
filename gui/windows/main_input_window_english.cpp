/*
 * Builds the English edition's texts for the main input window and constructs Form8 from them. The
 * anonymous-namespace function fills a MainWindowTexts by value. The Form8 constructor passes it
 * to MainInputWindow together with window number 8, then sets the title-icon picture. Everything
 * else the window shows or does comes from the shared MainInputWindow code.
 */
#include "windows/main_input_window_english.h"

#include "pictures/pictures.h"

namespace gui {

namespace {

// phantomAxes, spectrumTip and geometryTip stay empty here. These are the three texts that
// kMainWindowTextList exempts for the English edition. frameInner is set, and it is the only text
// exempted for Japanese.
MainWindowTexts englishTexts() {
  MainWindowTexts t;
  t.japanese = false;
  t.caption = QStringLiteral("Trevana-Pev-2");
  t.title = QStringLiteral(
      "Calculation of side scattered dose distribution and scattered photon spectra");
  // Each entry of the list is one line of the description, so this edition's description runs to
  // three lines.
  t.description = {
      QStringLiteral("Calculate the air kerma distribution by scattered photons on the side of "
                     "the phantom and the scattered"),
      QStringLiteral("photon spectra in the direction of 45 to 135 degrees with respect to the "
                     "center axis of the primary"),
      QStringLiteral("beam at 100 cm from the center of the beam incident surface")};
  t.note = QStringLiteral(
      "( Leaked X-rays from X-ray tube and scattered photons from other than the phantom are "
      "neglected )");
  t.procedure = {QStringLiteral("Calculation procedure,  Step (1) to Step (4)")};
  // panel1Heading is declared as two lines, and here each word gets its own entry.
  t.panel1Heading = {QStringLiteral("Phantom"), QStringLiteral("geometry")};
  t.phantom = {QStringLiteral("Phantom (ICRU soft-tissue)"),
               QStringLiteral("45  x  30  x  20  cm")};
  t.standardNote = QStringLiteral("( Compliant with JIS standards )");
  t.phantomButton = QStringLiteral("Geometry");
  // Two entries here, while the Japanese edition uses one; the header allows one or two lines for
  // distanceHeading.
  t.distanceHeading = {QStringLiteral("Focus to entrance Surface"), QStringLiteral("Distance")};
  t.fieldHeading = QStringLiteral("Field size at FSD");
  t.longAxis = QStringLiteral("Long axis");
  t.shortAxis = QStringLiteral("Short axis");
  t.panel2Heading = {QStringLiteral("Irradiation"), QStringLiteral("condition")};
  // The order must follow the header's comment for conditionLabels (tube voltage, target angle,
  // inherent, Al, Cu), since each label belongs to the field at the same position.
  t.conditionLabels = {QStringLiteral("Tube voltage"), QStringLiteral("Target angle"),
                       QStringLiteral("Inherent filtration"), QStringLiteral("Al filter"),
                       QStringLiteral("Cu filter")};
  t.frameCaption = QStringLiteral("Rectification");
  t.frameInner = QStringLiteral("method");
  // The options follow the header's order: constant, three-phase, single-phase.
  t.options = {QStringLiteral("Constant"), QStringLiteral("3 phase 12 peak"),
               QStringLiteral("Single phase")};
  t.referenceHeading = {QStringLiteral("Reference data"), QStringLiteral("(no input required)")};
  t.spectrumButton = QStringLiteral("X-ray spectrum");
  t.monteCarloButton = QStringLiteral("Monte Carlo simulation");
  t.monteCarloTip = QStringLiteral(" Monte Carlo simulation");
  t.resultsButton = QStringLiteral("Show calculation results,  calculation of eye lens dose");
  t.geometryButton = QStringLiteral("Show geometrical arrengement");
  return t;
}

}  // namespace

// kNumber (8) is this edition's window number. Picture2 is only set once the base constructor has
// run and the window exists.
Form8::Form8(App& app) : MainInputWindow(app, kNumber, englishTexts()) {
  Picture2->setStoredPicture(pictures::pennant());
}

}  // namespace gui

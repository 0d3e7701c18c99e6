/*
 * Fills the English text set for the results window and passes it, with window number 9, to the
 * ResultsWindow base constructor. The builder is file-local, so the Form9 constructor is its only
 * caller. The Japanese edition, Form1, is built the same way from its own set, so the two differ
 * here only in their strings, the japanese flag and which optional texts are filled.
 */
#include "windows/results_window_english.h"

#include "app/app.h"

namespace gui {

namespace {

ResultsWindowTexts englishTexts() {
  // Fields not assigned below keep whatever ResultsWindowTexts starts them with; exitTip is one of
  // them, since only the Japanese edition sets it.
  ResultsWindowTexts t;
  t.japanese = false;
  t.fileTitle = QStringLiteral("Select file");
  // Eight labels, in the same order as the Japanese list, so a given position names the same
  // condition in either edition.
  t.conditionLabels = {QStringLiteral("Tube voltage"), QStringLiteral("Target angle"),
                       QStringLiteral("Inherent filter"), QStringLiteral("Al filter"),
                       QStringLiteral("Cu filter"), QStringLiteral("FSD"),
                       QStringLiteral("Field size at FSD"), QStringLiteral("History")};
  t.degreeUnit = QStringLiteral("degree");
  t.times = QStringLiteral("x");
  // Only this edition sets historyUnit; the Japanese set leaves it unassigned.
  t.historyUnit = QStringLiteral("photons");
  t.rightHeading = {QStringLiteral("Scattered photon spectrum at 100 cm lateral"),
                    QStringLiteral("from the center of the phantom surface ")};
  t.geometryButton = QStringLiteral("Show geometrical arrengement");
  t.note = QStringLiteral(
      "Air kerma below are for the unit air kerma  (1 Gy)  at the entrance surface of the "
      "phantom by primary photons");
  t.angleHeading = {QStringLiteral("Scattering"), QStringLiteral("angle")};
  t.unshieldedHeading = QStringLiteral("no Pb shield");
  // Seven bare numbers, 45 to 135 in steps of 15, the same span the badAngle message asks for.
  t.angleLabels = {QStringLiteral("45"), QStringLiteral("60"),  QStringLiteral("75"),
                   QStringLiteral("90"), QStringLiteral("105"), QStringLiteral("120"),
                   QStringLiteral("135")};
  t.eyeLensButton = QStringLiteral("Kerma to D3mm / Eye lens dose");
  t.mapButton = QStringLiteral("Show Dose distribution");
  t.primaryButton = QStringLiteral("Draw primary spectrum");
  t.scatterButton = QStringLiteral("Draw scatterd photon spectrum");
  t.checkCaption = QStringLiteral("Normalize by max fluence");
  t.frameCaption = QStringLiteral("Color");
  t.angleLabel = QStringLiteral("Scattering angle =");
  t.leadLabel = QStringLiteral("Pb shield");
  t.noFile = QStringLiteral(" Select file  ");
  t.loadFailed = QStringLiteral("\u3000This file cannot be read ");
  t.emptyThickness = QStringLiteral(" Input Pb shield thickness ");
  t.previewFailed =
      QStringLiteral(" The conditions of this file cannot be read (it may still be being written) ");
  t.badThickness = QStringLiteral(" Input a Pb shield thickness of 0 mm or more ");
  t.badAngle = QStringLiteral(" Choose a scattering angle from 45 to 135 ");
  return t;
}

}  // namespace

Form9::Form9(App& app) : ResultsWindow(app, kNumber, englishTexts()) {}

}  // namespace gui

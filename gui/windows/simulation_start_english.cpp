/*
 * Fills the English texts of the simulation start dialog and passes them, with window number 13,
 * to the SimulationStartWindow base constructor. editionTexts is public and static, so the set can
 * be had without building a window.
 */
#include "windows/simulation_start_english.h"

#include "app/app.h"

namespace gui {

SimulationStartTexts Form13::editionTexts() {
  SimulationStartTexts t;
  // No historyUnit is assigned in this edition; the Japanese set assigns one.
  t.japanese = false;
  t.mainWindow = 8;
  t.historyLabel = QStringLiteral("Incident photon history =");
  t.nameLabel = QStringLiteral("File name to save the result");
  t.nameHint = QStringLiteral("(input without extension)");
  t.startButton = QStringLiteral("Simulation start");
  t.cancelButton = QStringLiteral("Cancel");
  t.fieldTooLarge = QStringLiteral(" Maximum irradiation field size: 30×30cm ");
  t.afterStart = QStringLiteral(
      " Simulation can be performed under different conditions at the same time as long as it "
      "is within the number of cpu threads. ");
  t.nameNotPlain = QStringLiteral(" A file name cannot hold / or \\, nor be . or .. ");
  t.nameTooLong = QStringLiteral(" The file name is too long (at most 30 bytes with .data) ");
  t.conditionsNotWritten = QStringLiteral(" B2F.txt cannot be written ");
  t.photrakMissing = QStringLiteral(" photrak cannot be started ");
  return t;
}

Form13::Form13(App& app) : SimulationStartWindow(app, kNumber, editionTexts()) {}

}  // namespace gui

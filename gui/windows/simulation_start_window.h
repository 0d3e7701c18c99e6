#pragma once
// The simulation start dialog, shared by its Japanese (Form12) and English
// (Form13) editions: the history count and the result name, then
// "B2F.txt" and photrak.
#include <QLineEdit>
#include <QPushButton>

#include "platform/form_base.h"

namespace gui {

class App;
class MainInputWindow;

struct SimulationStartTexts {
  bool japanese = false;
  int mainWindow = 0;  // number of the main input window this dialog reads
  QString historyLabel, historyUnit, nameLabel, nameHint, startButton, cancelButton;
  // Messages.
  QString fieldTooLarge, afterStart;
  QString nameNotPlain, nameTooLong, conditionsNotWritten, photrakMissing;
};

class SimulationStartWindow : public platform::FormBase {
  Q_OBJECT
 public:
  SimulationStartWindow(App& app, int number, const SimulationStartTexts& texts);

  // Default history count and today's date as the name; shows the dialog.
  void ShowWithDefaults();
  void StartSimulation();  // Command1
  void CancelButton();     // Command2

  QLineEdit* Text1 = nullptr;  // histories
  QLineEdit* Text2 = nullptr;  // result name without extension
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  App& app_;
  SimulationStartTexts t_;
};

// The main input window's Monte Carlo button: the field check, then the
// dialog of that window's edition.
void OpenSimulationStart(App& app, MainInputWindow& mainWindow);

}  // namespace gui

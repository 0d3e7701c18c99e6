#pragma once
// The main input window, shared by its Japanese (Form2) and English (Form8)
// editions: the exposure conditions, the rectification, the reference data
// of the beam quality and the buttons to the next steps.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

// Everything that differs between the two editions.
struct MainWindowTexts {
  bool japanese = false;
  QString caption;
  QString title;
  QStringList description;
  QString note;
  QStringList procedure;         // heading of the procedure, one or two lines
  QStringList panel1Heading;     // two lines
  QStringList phantom;           // two lines
  QStringList phantomAxes;       // under the three numbers (may be empty)
  QString standardNote;
  QString phantomButton;
  QStringList distanceHeading;   // one or two lines
  QString fieldHeading;
  QString longAxis, shortAxis;
  QStringList panel2Heading;
  QStringList conditionLabels;   // Text1, Text5, Text2, Text3, Text4
  QString frameCaption;
  QString frameInner;            // "method" inside the English frame
  QStringList options;           // Option7, Option8, Option9
  QStringList referenceHeading;
  QString spectrumButton, spectrumTip;
  QString monteCarloButton, monteCarloTip;
  QString resultsButton;
  QString geometryButton, geometryTip;
};

class MainInputWindow : public platform::FormBase {
  Q_OBJECT
 public:
  MainInputWindow(App& app, int number, const MainWindowTexts& texts);

  // Load: tables, lists of the other windows, default texts.
  void onLoad() override { InitMainWindow(); }
  void InitMainWindow();
  // Close box: back to the start window.
  void onUnload() override;

  void SpectrumButton();     // Command1
  void OpenResultsWindow();  // Command2
  void OpenSimulationStart();  // Command3
  void ExitButton();         // Command4

  // The option selected in Frame2: 1, 2 or 3.
  int selectedRectification() const;

  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr,
            *Text5 = nullptr, *Text7 = nullptr, *Text9 = nullptr, *Text10 = nullptr,
            *Text11 = nullptr, *Text13 = nullptr, *Text14 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QRadioButton *Option7 = nullptr, *Option8 = nullptr, *Option9 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr,
              *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr;
  platform::PictureBox *Picture1 = nullptr, *Picture2 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  App& app_;

 private:
  void build(const MainWindowTexts& t);
};

// Reads the four attenuation tables and fills the angle list of the
// edition's results window and the glasses list of the eye-lens window.
// A table that cannot be read is reported; the tables keep what they held.
void LoadTables(App& app);

// The spectrum button: reads the edition's main window, computes the
// incident spectrum, writes "B_SPCTL.dat", starts alucalc and draws the
// spectrum window. Returns false when it refused or failed (reported).
bool ComputeSpectrum(App& app);

}  // namespace gui

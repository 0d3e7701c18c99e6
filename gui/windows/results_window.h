#pragma once
// The results window, shared by its Japanese (Form1) and English (Form9)
// editions: the list of result files and their conditions, the load of a
// result (work file for gridfine, air kerma per angle, the map window's
// conditions), the spectrum plots, the lead shield and the buttons to the
// map and eye-lens windows.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;

// Everything that differs between the two editions but the positions,
// which the window takes from `japanese`.
struct ResultsWindowTexts {
  bool japanese = false;
  QString fileTitle;
  QStringList conditionLabels;  // tube voltage .. FSD, then field heading, history
  QString degreeUnit;
  QString times;                // between the two field axes
  QString historyUnit;
  QStringList rightHeading;     // two lines
  QString geometryButton;
  QString note;
  QStringList angleHeading;     // two lines
  QString unshieldedHeading;
  QStringList angleLabels;      // 45 .. 135
  QString eyeLensButton, mapButton, exitTip;
  QString primaryButton, scatterButton, checkCaption, frameCaption, angleLabel, leadLabel;
  // Messages.
  QString noFile, loadFailed, emptyThickness;
  QString previewFailed, badThickness, badAngle;
};

class ResultsWindow : public platform::FormBase {
  Q_OBJECT
 public:
  ResultsWindow(App& app, int number, const ResultsWindowTexts& texts);

  // The main input window's results button: empties and shows this
  // window, hides `mainWindow`.
  void OpenResultsWindow(QWidget& mainWindow);
  void PreviewResult();        // File1 Click
  void LoadResult();           // Command11
  void ResetButton();          // Command4
  void ExitButton();           // Command3
  void onUnload() override;    // close box

  void DrawPrimarySpectrum();  // Command5
  void DrawScatterSpectrum();  // Command6
  void ComputeShieldedKerma(); // Command8
  // Option1..4: selects the option and runs its Click (n = 1..4).
  void SelectColorOption(int n);
  int CurveColor() const { return curveColor_; }

  // The name selected in File1, empty when none.
  QString selectedFileName() const;
  // Lists the "*.data" files of the current folder again.
  void RefreshFileList();

  QListWidget* File1 = nullptr;
  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
            *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr,
            *Text10 = nullptr, *Text11 = nullptr, *Text12 = nullptr, *Text13 = nullptr,
            *Text14 = nullptr, *Text15 = nullptr, *Text16 = nullptr, *Text17 = nullptr,
            *Text18 = nullptr, *Text19 = nullptr, *Text20 = nullptr, *Text21 = nullptr,
            *Text22 = nullptr, *Text23 = nullptr, *Text24 = nullptr, *Text25 = nullptr;
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr,
              *Command4 = nullptr, *Command5 = nullptr, *Command6 = nullptr,
              *Command8 = nullptr, *Command10 = nullptr, *Command11 = nullptr;
  QComboBox* Combo1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
  platform::PictureBox* Picture1 = nullptr;
  platform::PictureBox* Picture2 = nullptr;

  // Unshielded and shielded boxes of angle index j = 2..8.
  QLineEdit* unshieldedBox(int j) const { return unshielded_[j]; }
  QLineEdit* shieldedBox(int j) const { return shielded_[j]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void emptyBoxes();
  void setResultButtons(bool enabled);
  void showConditions(const std::array<double, 11>& c);
  void drawEmptyFrame();

  App& app_;
  ResultsWindowTexts t_;
  int curveColor_ = 0;   // palette code of the next scattered curve
  bool loading_ = false; // a load is running (it yields once)
  std::array<QLineEdit*, 10> unshielded_{};
  std::array<QLineEdit*, 10> shielded_{};
};

}  // namespace gui

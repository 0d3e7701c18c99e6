#pragma once
// The results window (Form1 Japanese, Form9 English): the list of result
// files and their conditions, the load of a result (work file for
// gridfine, air kerma per angle, the map window's conditions), the
// spectrum plots, the lead shield and the buttons to the map and eye-lens
// windows.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "model/bins.h"
#include "model/edition_texts.h"
#include "platform/form_base.h"
#include "platform/picture_box.h"
#include "windows/condition_boxes.h"

namespace gui {

class App;
namespace plots {
enum class ThicknessProblem;
}

// Everything that differs between the two editions but the positions,
// which the window takes from its edition.
struct ResultsWindowTexts {
  QString fileTitle;
  QStringList conditionLabels;  // tube voltage .. FSD, then field heading, history
  QString degreeUnit;
  QString times;  // between the two field axes
  QString historyUnit;
  QStringList rightHeading;  // two lines
  QString geometryButton;
  QString note;
  QStringList angleHeading;  // two lines
  QString unshieldedHeading;
  QStringList angleLabels;  // 45 .. 135
  QString eyeLensButton, mapButton, exitTip;
  QString primaryButton, scatterButton, checkCaption, frameCaption, angleLabel, leadLabel;
  QString shieldButtonName;  // read aloud for the lead-shield button, which shows a picture
  // Messages.
  QString noFile, loadFailed, emptyThickness;
  QString previewFailed, notAResult, notResultContents, badThickness, hugeThickness, badAngle;
};
// The message of a lead thickness that cannot be computed with.
QString thicknessRefusalText(const ResultsWindowTexts& t, plots::ThicknessProblem problem);

// Every text of the table, for the test that both editions have each.
inline constexpr EditionText<ResultsWindowTexts> kResultsWindowTextList[] = {
    {&ResultsWindowTexts::fileTitle},
    {&ResultsWindowTexts::conditionLabels},
    {&ResultsWindowTexts::degreeUnit},
    {&ResultsWindowTexts::times},
    {&ResultsWindowTexts::historyUnit, Edition::Japanese,
     "the Japanese history label says the unit"},
    {&ResultsWindowTexts::rightHeading},
    {&ResultsWindowTexts::geometryButton},
    {&ResultsWindowTexts::note},
    {&ResultsWindowTexts::angleHeading},
    {&ResultsWindowTexts::unshieldedHeading},
    {&ResultsWindowTexts::angleLabels},
    {&ResultsWindowTexts::eyeLensButton},
    {&ResultsWindowTexts::mapButton},
    {&ResultsWindowTexts::exitTip, Edition::English, "the English exit button has no tool tip"},
    {&ResultsWindowTexts::primaryButton},
    {&ResultsWindowTexts::scatterButton},
    {&ResultsWindowTexts::checkCaption},
    {&ResultsWindowTexts::frameCaption},
    {&ResultsWindowTexts::angleLabel},
    {&ResultsWindowTexts::leadLabel},
    {&ResultsWindowTexts::shieldButtonName},
    {&ResultsWindowTexts::noFile},
    {&ResultsWindowTexts::loadFailed},
    {&ResultsWindowTexts::emptyThickness},
    {&ResultsWindowTexts::previewFailed},
    {&ResultsWindowTexts::notAResult},
    {&ResultsWindowTexts::notResultContents},
    {&ResultsWindowTexts::badThickness},
    {&ResultsWindowTexts::hugeThickness},
    {&ResultsWindowTexts::badAngle},
};

template <>
struct EditionTable<ResultsWindowTexts> {
  static ResultsWindowTexts japanese();
  static ResultsWindowTexts english();
  static constexpr const auto& texts = kResultsWindowTextList;
};

class ResultsWindow : public platform::FormBase {
  Q_OBJECT
 public:
  ResultsWindow(App& app, int windowNumber, Edition edition);

  // The main input window's results button: empties and shows this
  // window, hides `mainWindow`.
  void OpenResultsWindow(QWidget& mainWindow);
  void PreviewResult();      // File1 Click
  void LoadResult();         // Command11
  void ResetButton();        // Command4
  void ExitButton();         // Command3
  void onUnload() override;  // close box

  void DrawPrimarySpectrum();   // Command5
  void DrawScatterSpectrum();   // Command6
  void ComputeShieldedKerma();  // Command8
  // Option1..4: selects the option and runs its Click (n = 1..4).
  void SelectColorOption(int n);
  int CurveColor() const { return curveColor_; }

  // The name selected in the file list, empty when none.
  QString selectedFileName() const;
  // Lists the "*.data" files of the current folder again.
  void RefreshFileList();
  // The angle list as it is when the window is made.
  void resetAngleList();

  // Unshielded and shielded boxes of angle index j = 2..8.
  QLineEdit* unshieldedBox(int j) const { return unshielded_[j]; }
  QLineEdit* shieldedBox(int j) const { return shielded_[j]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Fonts;
  void build();
  void buildFileArea(const Fonts& f);
  void buildConditionsPanel(const Fonts& f);
  void buildPlot(const Fonts& f);
  void buildAnglePanel(const Fonts& f);
  void buildButtons(const Fonts& f);
  void connectControls();
  void emptyBoxes();
  void setResultButtons(bool enabled);
  // The loaded result in this window's boxes and plot, its buttons enabled.
  void showLoadedResult();
  void drawEmptyFrame();

  App& app_;
  Edition edition_;
  ResultsWindowTexts t_;
  int curveColor_ = 0;  // palette code of the next scattered curve

  // File list and conditions of the selected file.
  QListWidget* resultFiles_ = nullptr;  // File1
  ConditionBoxes conditions_;        // Text9, Text8, Text12, Text10, Text11, Text2..Text4, Text25
  QPushButton* okButton_ = nullptr;  // Command11
  QPushButton* resetButton_ = nullptr;  // Command4
  // Plot and its controls.
  platform::PictureBox* plot_ = nullptr;          // Picture1
  QCheckBox* commonScale_ = nullptr;              // Check1
  QPushButton* primaryButton_ = nullptr;          // Command5
  QPushButton* scatterButton_ = nullptr;          // Command6
  QComboBox* scatterAngle_ = nullptr;             // Combo1
  QGroupBox* colourFrame_ = nullptr;              // Frame1
  std::array<QRadioButton*, 4> colourOptions_{};  // Option1..Option4
  // Air kerma per angle and the lead shield.
  QPushButton* geometryButton_ = nullptr;                     // Command10
  QLineEdit* leadThickness_ = nullptr;                        // Text5, mm
  QPushButton* shieldButton_ = nullptr;                       // Command8
  std::array<QLineEdit*, kLastShownAngle + 1> unshielded_{};  // Text6, Text7, Text13..Text17
  std::array<QLineEdit*, kLastShownAngle + 1> shielded_{};    // Text18..Text24
  QPushButton* eyeLensButton_ = nullptr;                      // Command2
  QPushButton* mapButton_ = nullptr;                          // Command1
  QPushButton* exitButton_ = nullptr;                         // Command3
  platform::PictureBox* puppy_ = nullptr;                     // Picture2
};

}  // namespace gui

#pragma once
// The main input window (Form2 Japanese, Form8 English): the exposure
// conditions, the rectification, the reference data of the beam quality
// and the buttons to the next steps.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "model/edition_texts.h"
#include "platform/form_base.h"
#include "platform/picture_box.h"

namespace gui {

class App;
struct BeamQualityTexts;
struct FieldSettings;
enum class SpectrumRefusal;

// Everything that differs between the two editions.
struct MainWindowTexts {
  QString caption;
  QString title;
  QStringList description;
  QString note;
  QStringList procedure;      // heading of the procedure, one or two lines
  QStringList panel1Heading;  // two lines
  QStringList phantom;        // two lines
  QStringList phantomAxes;    // under the three numbers (may be empty)
  QString standardNote;
  QString phantomButton;
  QStringList distanceHeading;  // one or two lines
  QString fieldHeading;
  QString longAxis, shortAxis;
  QStringList panel2Heading;
  QStringList conditionLabels;  // tube voltage, target angle, inherent, Al, Cu
  QString frameCaption;
  QString frameInner;   // "method" inside the English frame
  QStringList options;  // constant, three-phase, single-phase
  QStringList referenceHeading;
  QString spectrumButton, spectrumTip;
  QString monteCarloButton, monteCarloTip;
  QString resultsButton;
  QString geometryButton, geometryTip;
  // Messages of the spectrum button.
  QString targetAngleRefused, negativeFilter, filtersStopEverything, targetAbsorbs;
  QString earlierAlucalcLate;  // %1: the wait in seconds
};
// The message of a refused spectrum.
QString spectrumRefusalText(const MainWindowTexts& t, SpectrumRefusal refusal);

// Every text of the table, for the test that both editions have each.
inline constexpr EditionText<MainWindowTexts> kMainWindowTextList[] = {
    {&MainWindowTexts::caption},
    {&MainWindowTexts::title},
    {&MainWindowTexts::description},
    {&MainWindowTexts::note},
    {&MainWindowTexts::procedure},
    {&MainWindowTexts::panel1Heading},
    {&MainWindowTexts::phantom},
    {&MainWindowTexts::phantomAxes, Edition::English, "the English phantom size names no axes"},
    {&MainWindowTexts::standardNote},
    {&MainWindowTexts::phantomButton},
    {&MainWindowTexts::distanceHeading},
    {&MainWindowTexts::fieldHeading},
    {&MainWindowTexts::longAxis},
    {&MainWindowTexts::shortAxis},
    {&MainWindowTexts::panel2Heading},
    {&MainWindowTexts::conditionLabels},
    {&MainWindowTexts::frameCaption},
    {&MainWindowTexts::frameInner, Edition::Japanese, "the Japanese frame caption is one line"},
    {&MainWindowTexts::options},
    {&MainWindowTexts::referenceHeading},
    {&MainWindowTexts::spectrumButton},
    {&MainWindowTexts::spectrumTip, Edition::English,
     "the English spectrum button has no tool tip"},
    {&MainWindowTexts::monteCarloButton},
    {&MainWindowTexts::monteCarloTip},
    {&MainWindowTexts::resultsButton},
    {&MainWindowTexts::geometryButton},
    {&MainWindowTexts::geometryTip, Edition::English,
     "the English geometry button has no tool tip"},
    {&MainWindowTexts::targetAngleRefused},
    {&MainWindowTexts::negativeFilter},
    {&MainWindowTexts::filtersStopEverything},
    {&MainWindowTexts::targetAbsorbs},
    {&MainWindowTexts::earlierAlucalcLate},
};

template <>
struct EditionTable<MainWindowTexts> {
  static MainWindowTexts japanese();
  static MainWindowTexts english();
  static constexpr const auto& texts = kMainWindowTextList;
};

class MainInputWindow : public platform::FormBase {
  Q_OBJECT
 public:
  MainInputWindow(App& app, int windowNumber, Edition edition);

  Edition edition() const { return edition_; }

  // Load: tables, lists of the other windows, default texts.
  void onLoad() override { InitMainWindow(); }
  void InitMainWindow();
  // Close box: back to the start window.
  void onUnload() override;

  void SpectrumButton();       // Command1
  void OpenResultsWindow();    // Command2
  void OpenSimulationStart();  // Command3
  void ExitButton();           // Command4

  // The spectrum of this window's conditions: computed, written to
  // "B_SPCTL.dat" for alucalc, which is started, and plotted, once the
  // alucalc of the spectrum before has ended. True when that was done
  // before it returns; false when refused or failed (reported), ignored
  // because a spectrum is being computed already, or still waiting.
  bool ComputeSpectrum();
  // The reference data of the last spectrum.
  void showBeamQuality(const BeamQualityTexts& quality);
  // The option selected in the rectification frame: 1, 2 or 3.
  int selectedRectification() const;
  FieldSettings fieldSettings() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Fonts;
  void build();
  void buildTitle(const MainWindowTexts& t, const Fonts& f);
  void buildGeometryPanel(const MainWindowTexts& t, const Fonts& f);
  void buildConditionsPanel(const MainWindowTexts& t, const Fonts& f);
  void buildReferencePanel(const MainWindowTexts& t, const Fonts& f);
  void buildButtons(const MainWindowTexts& t, const Fonts& f);
  void connectControls();
  // ComputeSpectrum once the earlier alucalc has ended (`inTime`) or been
  // waited for in vain.
  bool computeAfterEarlierAlucalc(bool inTime);
  bool computeSpectrumNow();

  App& app_;
  Edition edition_;
  MainWindowTexts t_;

  // Panel (1): geometry.
  QPushButton* phantomButton_ = nullptr;       // Command6
  QLineEdit* focusSurfaceDistance_ = nullptr;  // Text7
  QLineEdit* fieldLongAxis_ = nullptr;         // Text13
  QLineEdit* fieldShortAxis_ = nullptr;        // Text14
  // Panel (2): irradiation conditions.
  QLineEdit* tubeVoltage_ = nullptr;           // Text1
  QLineEdit* targetAngle_ = nullptr;           // Text5
  QLineEdit* inherentFiltration_ = nullptr;    // Text2, mm Al equivalent
  QLineEdit* alFilter_ = nullptr;              // Text3, mm
  QLineEdit* cuFilter_ = nullptr;              // Text4, mm
  QGroupBox* rectificationFrame_ = nullptr;    // Frame2
  QRadioButton* constantPotential_ = nullptr;  // Option7
  QRadioButton* threePhase_ = nullptr;         // Option8
  QRadioButton* singlePhase_ = nullptr;        // Option9
  // Reference data.
  QLineEdit* halfValueLayer_ = nullptr;   // Text9
  QLineEdit* effectiveEnergy_ = nullptr;  // Text10
  QLineEdit* fluence_ = nullptr;          // Text11
  // Buttons and pictures.
  QPushButton* spectrumButton_ = nullptr;      // Command1
  QPushButton* resultsButton_ = nullptr;       // Command2
  QPushButton* monteCarloButton_ = nullptr;    // Command3
  QPushButton* exitButton_ = nullptr;          // Command4
  QPushButton* geometryButton_ = nullptr;      // Command5
  platform::PictureBox* flower_ = nullptr;     // Picture1
  platform::PictureBox* titleIcon_ = nullptr;  // Picture2
};

// Reads the four attenuation tables and fills the angle list of the
// edition's results window and the glasses list of the eye-lens window.
// A spectrum table that cannot be read is reported; lead is reported where
// it is used. A table that cannot be read keeps what it held.
void LoadTables(App& app);

}  // namespace gui

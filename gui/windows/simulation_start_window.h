#pragma once
// The simulation start dialog (Form12 Japanese, Form13 English): the
// history count and the result name, then "B2F.txt" and photrak.
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <optional>

#include <formats/condition_limits.h>

#include "model/edition_texts.h"
#include "model/simulation_conditions.h"
#include "platform/form_base.h"

namespace gui {

class App;
enum class HistoryProblem;
enum class ResultNameProblem;

inline constexpr double kFieldLimit = 30.0;  // cm per field axis

struct SimulationStartTexts {
  QString historyLabel, historyUnit, nameLabel, nameHint, startButton, cancelButton;
  // Messages.
  QString fieldTooLarge, afterStart;
  QString nameNotPlain, nameControlCharacter, nameTooLong, conditionsNotWritten, photrakMissing;
  QString historyNotANumber, historyBelowOne, historyTooMany, historyTooFew;
  // Conditions photrak would refuse, each with the range that holds for it
  // where it is refused. A length of "B2F.txt" (thickness, distance, field
  // axis): %1 its name, %2 the largest; the distance: %1 the largest. A
  // value of the spectrum's tube: %1 its name, %2 to %3 the range, %4 the
  // unit; the target angle has its range in its text.
  QString lengthRange, distanceRange, spectrumRange, spectrumAngleRange;
  QStringList conditionNames;  // thickness, distance, long and short axis, then the spectrum's tube
  QString spectrumReplaced;    // the spectrum was computed again while the start yielded
  // No spectrum photrak could take: none computed yet, or the file %1
  // cannot be read or is refused, %2 photrak's cause; `lineCause` puts %1
  // the line before %2 the cause.
  QString noSpectrum, spectrumRefused, lineCause;
};
// The message of a result name, a history count or a condition photrak
// would refuse (each names a problem).
QString resultNameRefusalText(const SimulationStartTexts& t, ResultNameProblem problem);
QString historyRefusalText(const SimulationStartTexts& t, HistoryProblem problem);
// `largestField` is the largest field axis let through where it is
// refused (the Monte Carlo button tests 30 cm, the start does not).
QString conditionRefusalText(const SimulationStartTexts& t, const formats::ConditionFault& fault,
                             double largestField);
// The message of a spectrum photrak would not take (`spectrum` has no record).
QString spectrumFileRefusalText(const SimulationStartTexts& t, const PhotrakSpectrum& spectrum);

// The spectrum photrak will read, checked by the Monte Carlo button and
// again by the start; none when photrak would take none, which is said to
// the user (and a file that is refused is logged).
std::optional<formats::SpectrumRecord> readableSpectrum(App& app, const SimulationStartTexts& t);

// Every text of the table, for the test that both editions have each.
inline constexpr EditionText<SimulationStartTexts> kSimulationStartTextList[] = {
    {&SimulationStartTexts::historyLabel},
    {&SimulationStartTexts::historyUnit, Edition::English,
     "a count needs no counter word in English"},
    {&SimulationStartTexts::nameLabel},
    {&SimulationStartTexts::nameHint},
    {&SimulationStartTexts::startButton},
    {&SimulationStartTexts::cancelButton},
    {&SimulationStartTexts::fieldTooLarge},
    {&SimulationStartTexts::afterStart},
    {&SimulationStartTexts::nameNotPlain},
    {&SimulationStartTexts::nameControlCharacter},
    {&SimulationStartTexts::nameTooLong},
    {&SimulationStartTexts::conditionsNotWritten},
    {&SimulationStartTexts::photrakMissing},
    {&SimulationStartTexts::historyNotANumber},
    {&SimulationStartTexts::historyBelowOne},
    {&SimulationStartTexts::historyTooMany},
    {&SimulationStartTexts::historyTooFew},
    {&SimulationStartTexts::lengthRange},
    {&SimulationStartTexts::distanceRange},
    {&SimulationStartTexts::spectrumRange},
    {&SimulationStartTexts::spectrumAngleRange},
    {&SimulationStartTexts::conditionNames},
    {&SimulationStartTexts::spectrumReplaced},
    {&SimulationStartTexts::noSpectrum},
    {&SimulationStartTexts::spectrumRefused},
    {&SimulationStartTexts::lineCause},
};

template <>
struct EditionTable<SimulationStartTexts> {
  static SimulationStartTexts japanese();
  static SimulationStartTexts english();
  static constexpr const auto& texts = kSimulationStartTextList;
};

class SimulationStartWindow : public platform::FormBase {
  Q_OBJECT
 public:
  SimulationStartWindow(App& app, int windowNumber, Edition edition);

  // Where the focus distance and the field are read when the simulation
  // starts (the edition's main window).
  void setFieldSource(std::function<FieldSettings()> source) { fieldSource_ = std::move(source); }

  // Default history count and today's date as the name; shows the dialog.
  void ShowWithDefaults();
  void StartSimulation();  // Command1
  void CancelButton();     // Command2

 private:
  // The conditions "B2F.txt" receives, from the boxes and the main window;
  // none when photrak would refuse one (said to the user).
  std::optional<formats::SimulationConditions> checkedConditions();
  bool writeConditions(const formats::SimulationConditions& conditions);
  // photrak, after a yield, unless the spectrum was computed again meanwhile.
  void startPhotrak(unsigned spectrumGeneration);

  App& app_;
  SimulationStartTexts t_;
  std::function<FieldSettings()> fieldSource_;
  QLineEdit* historyCount_ = nullptr;    // Text1
  QLineEdit* resultName_ = nullptr;      // Text2, without extension
  QPushButton* startButton_ = nullptr;   // Command1
  QPushButton* cancelButton_ = nullptr;  // Command2
};

}  // namespace gui

#include "windows/simulation_start_window.h"

#include <QPointer>
#include <optional>

#include <formats/text_error.h>
#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include "app/app.h"
#include "app/busy_guard.h"
#include "app/console_programs.h"
#include "app/refusal_log.h"
#include "model/history_count.h"
#include "model/result_load.h"
#include "model/simulation_conditions.h"
#include "platform/controls.h"
#include "platform/desktop.h"

namespace gui {

using platform::Twips;

namespace {

constexpr const char* kDefaultHistories = "1000000000";

}  // namespace

std::optional<formats::SpectrumRecord> readableSpectrum(App& app, const SimulationStartTexts& t) {
  PhotrakSpectrum spectrum = spectrumForPhotrak();
  if (spectrum.record) return std::move(spectrum.record);
  if (spectrum.refusal) logRefusal(*spectrum.refusal);
  app.messages.exclamation(spectrumFileRefusalText(t, spectrum));
  return std::nullopt;
}

SimulationStartWindow::SimulationStartWindow(App& app, int windowNumber, Edition edition)
    : FormBase(app.windows, windowNumber),
      app_(app),
      t_(editionTexts<SimulationStartTexts>(edition)) {
  const bool japanese = edition == Edition::Japanese;
  setWindowTitle(QStringLiteral("Monte Carlo simulation"));
  setShownInTaskbar(false);
  setAccessibleRole(QAccessible::Dialog);
  setClientSizeTwips(6600, 3600);
  setCentredOnFirstShow(true);

  const QFont caption = japanese ? platform::japaneseFont(12) : platform::timesFont(14.25);
  const QFont small = japanese ? platform::japaneseFont(10) : platform::timesFont(12);
  const QFont numbers = platform::timesFont(14.25);
  QLabel* historyCaption =
      platform::makeLabel(this, {}, t_.historyLabel, {240, 240, 3420, 420}, caption);
  historyCount_ =
      platform::makeTextBox(this, QStringLiteral("Text1"), {3660, 240, 2160, 420}, numbers);
  platform::labelFor(historyCaption, historyCount_);
  if (!t_.historyUnit.isEmpty())
    platform::makeLabel(this, {}, t_.historyUnit, {5880, 240, 480, 420}, caption);
  QLabel* nameCaption = platform::makeLabel(this, {}, t_.nameLabel, {240, 900, 4200, 420}, caption);
  platform::makeLabel(this, {}, t_.nameHint, {240, 1290, 4200, 360}, small);
  // Japanese names must show in either edition.
  resultName_ = platform::makeTextBox(this, QStringLiteral("Text2"), {240, 1740, 6120, 480},
                                      platform::japaneseFont(14), false);
  platform::labelFor(nameCaption, resultName_);
  startButton_ = platform::makeButton(this, QStringLiteral("Command1"), t_.startButton,
                                      {480, 2640, 2760, 615}, caption);
  cancelButton_ = platform::makeButton(this, QStringLiteral("Command2"), t_.cancelButton,
                                       {3600, 2640, 2520, 615}, caption);
  connect(startButton_, &QPushButton::clicked, this, [this] { StartSimulation(); });
  connect(cancelButton_, &QPushButton::clicked, this, [this] { CancelButton(); });
}

void SimulationStartWindow::ShowWithDefaults() {
  historyCount_->setText(QString::fromLatin1(kDefaultHistories));
  resultName_->setText(platform::dateText());
  show();
  raise();
  activateWindow();
}

void SimulationStartWindow::StartSimulation() {
  // One start at a time, over both editions: a second one inside this
  // one's yield would rewrite "B2F.txt" before this photrak reads it.
  BusyGuard busy(app_.state.SimulationStartBusy);
  if (!busy.acquired()) return;
  // The spectrum the history count is checked against must still be the
  // one in the file when photrak starts.
  const unsigned spectrumGeneration = app_.state.SpectrumGeneration;
  const std::optional<formats::SimulationConditions> conditions = checkedConditions();
  if (!conditions || !writeConditions(*conditions)) return;
  startPhotrak(spectrumGeneration);
}

std::optional<formats::SimulationConditions> SimulationStartWindow::checkedConditions() {
  // The spectrum may have gone or changed since the dialog opened: without
  // one photrak can read, nothing is written or started.
  const std::optional<formats::SpectrumRecord> spectrum = readableSpectrum(app_, t_);
  if (!spectrum) return std::nullopt;
  // A name that is not a plain file name, or that photrak would cut, is
  // refused before anything is written.
  const QString typed = resultName_->text();
  if (const ResultNameProblem problem = checkResultName(typed);
      problem != ResultNameProblem::None) {
    app_.messages.exclamation(resultNameRefusalText(t_, problem));
    return std::nullopt;
  }
  // So is a history count photrak would refuse with this spectrum.
  const HistoryCheck histories =
      checkHistoryCount(historyCount_->text(), &spectrum->relative_fluence);
  if (histories.problem != HistoryProblem::None) {
    app_.messages.exclamation(historyRefusalText(t_, histories.problem));
    return std::nullopt;
  }

  // The main window is read now; one closed meanwhile comes back with its
  // defaults. A condition the result file could not hold is refused; the
  // field's 30 cm is the button's alone, so here the file's limit holds.
  formats::SimulationConditions c =
      simulationConditions(fieldSource_ ? fieldSource_() : FieldSettings{});
  const formats::ConditionFault fault = conditionsFault(c, *spectrum);
  if (fault.kind != formats::ConditionFault::Kind::None) {
    app_.messages.exclamation(conditionRefusalText(t_, fault, formats::kLargestLength));
    return std::nullopt;
  }
  c.history_count = histories.value;
  c.result_file_name = formats::result_file_line(typed.toUtf8().toStdString());
  return c;
}

bool SimulationStartWindow::writeConditions(const formats::SimulationConditions& conditions) {
  try {
    formats::write_simulation_conditions(formats::kSimulationConditionsName, conditions);
    return true;
  } catch (const formats::OutputError& error) {
    logRefusal(error);
    app_.messages.exclamation(t_.conditionsNotWritten);
    return false;
  }
}

void SimulationStartWindow::startPhotrak(unsigned spectrumGeneration) {
  // The dialog may be closed (and destroyed) inside the yield: after it,
  // only these copies are used.
  App& app = app_;
  const SimulationStartTexts t = t_;
  const QPointer<SimulationStartWindow> self(this);
  platform::yieldToEvents();
  if (app.state.SpectrumGeneration != spectrumGeneration) {
    app.messages.exclamation(t.spectrumReplaced);
    return;
  }
  if (!app.starter.start(QString::fromLatin1(kPhotrak), platform::WindowStyle::Normal)) {
    app.messages.exclamation(t.photrakMissing);
    return;
  }
  app.messages.plain(t.afterStart);
  if (self) self->hide();
}

void SimulationStartWindow::CancelButton() { hide(); }

}  // namespace gui

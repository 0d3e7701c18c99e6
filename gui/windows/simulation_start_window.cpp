#include "windows/simulation_start_window.h"

#include <QFile>
#include <formats/text_error.h>
#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include "app/app.h"
#include "windows/simulation_start_japanese.h"
#include "windows/simulation_start_english.h"
#include "windows/main_input_window.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "model/result_load.h"

namespace gui {

using platform::Twips;

namespace {

constexpr double kPhantomThickness = 20.0;  // cm
constexpr double kFieldLimit = 30.0;        // cm per axis
constexpr const char* kDefaultHistories = "1000000000";
constexpr const char* kPhotrak = "photrak";

double leadingValue(const QLineEdit& box) {
  return formats::leading_numeric_value(box.text().toStdString());
}

}  // namespace

SimulationStartWindow::SimulationStartWindow(App& app, int number,
                                             const SimulationStartTexts& texts)
    : FormBase(app.forms, number), app_(app), t_(texts) {
  setWindowTitle(QStringLiteral("Monte Carlo simulation"));
  setClientSizeTwips(6600, 3600);
  setCentredOnFirstShow(true);

  const QFont caption = t_.japanese ? platform::japaneseFont(12) : platform::timesFont(14.25);
  const QFont small = t_.japanese ? platform::japaneseFont(10) : platform::timesFont(12);
  const QFont numbers = platform::timesFont(14.25);
  platform::makeLabel(this, {}, t_.historyLabel, {240, 240, 3420, 420}, caption);
  Text1 = platform::makeTextBox(this, QStringLiteral("Text1"), {3660, 240, 2160, 420}, numbers);
  if (!t_.historyUnit.isEmpty())
    platform::makeLabel(this, {}, t_.historyUnit, {5880, 240, 480, 420}, caption);
  platform::makeLabel(this, {}, t_.nameLabel, {240, 900, 4200, 420}, caption);
  platform::makeLabel(this, {}, t_.nameHint, {240, 1290, 4200, 360}, small);
  // Japanese names must show in either edition.
  Text2 = platform::makeTextBox(this, QStringLiteral("Text2"), {240, 1740, 6120, 480},
                                platform::japaneseFont(14), false);
  Command1 = platform::makeButton(this, QStringLiteral("Command1"), t_.startButton,
                                  {480, 2640, 2760, 615}, caption);
  Command2 = platform::makeButton(this, QStringLiteral("Command2"), t_.cancelButton,
                                  {3600, 2640, 2520, 615}, caption);
  connect(Command1, &QPushButton::clicked, this, [this] { StartSimulation(); });
  connect(Command2, &QPushButton::clicked, this, [this] { CancelButton(); });
}

void SimulationStartWindow::ShowWithDefaults() {
  Text1->setText(QString::fromLatin1(kDefaultHistories));
  Text2->setText(platform::dateText());
  show();
  raise();
  activateWindow();
}

void SimulationStartWindow::StartSimulation() {
  // A name that is not a plain file name, or that photrak would cut, is
  // refused before anything is written.
  const QString typed = Text2->text();
  switch (checkResultName(typed)) {
    case ResultNameProblem::NotPlainName:
      app_.messages.exclamation(t_.nameNotPlain);
      return;
    case ResultNameProblem::TooLong:
      app_.messages.exclamation(t_.nameTooLong);
      return;
    case ResultNameProblem::None:
      break;
  }

  // The main window is read now; one closed meanwhile comes back with its defaults.
  auto& main = static_cast<MainInputWindow&>(app_.forms.get(t_.mainWindow));
  SharedState& m = app_.state;
  m.PhantomThickness = kPhantomThickness;
  m.FocusSurfaceDistance = leadingValue(*main.Text7);
  m.FieldLongAxis = leadingValue(*main.Text13);
  m.FieldShortAxis = leadingValue(*main.Text14);
  m.HistoryCount = leadingValue(*Text1);

  formats::SimulationConditions c;
  c.phantom_thickness = m.PhantomThickness;
  c.focus_surface_distance = m.FocusSurfaceDistance;
  c.field_long_axis = m.FieldLongAxis;
  c.field_short_axis = m.FieldShortAxis;
  c.history_count = m.HistoryCount;
  c.result_file_name = formats::result_file_line(typed.toUtf8().toStdString());
  try {
    formats::write_simulation_conditions(formats::kSimulationConditionsName, c);
  } catch (const formats::OutputError&) {
    app_.messages.exclamation(t_.conditionsNotWritten);
    return;
  }
  platform::yieldToEvents();
  if (!app_.starter.start(QString::fromLatin1(kPhotrak), platform::WindowStyle::Normal)) {
    app_.messages.exclamation(t_.photrakMissing);
    return;
  }
  app_.messages.plain(t_.afterStart);
  hide();
}

void SimulationStartWindow::CancelButton() { hide(); }

void OpenSimulationStart(App& app, MainInputWindow& mainWindow) {
  const bool japanese = mainWindow.number() == 2;
  const double a = leadingValue(*mainWindow.Text13);
  const double b = leadingValue(*mainWindow.Text14);
  if (a > kFieldLimit || b > kFieldLimit) {
    app.messages.exclamation(japanese ? Form12::editionTexts().fieldTooLarge
                                      : Form13::editionTexts().fieldTooLarge);
    return;
  }
  SimulationStartWindow& dialog = japanese
                                      ? static_cast<SimulationStartWindow&>(app.forms.get<Form12>())
                                      : static_cast<SimulationStartWindow&>(app.forms.get<Form13>());
  dialog.ShowWithDefaults();
}

}  // namespace gui

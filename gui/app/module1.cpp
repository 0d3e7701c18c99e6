/*
 * Fills the shared Module1 tables and the angle and glasses lists, and runs the spectrum button.
 * ComputeSpectrum reads the edition's main input window, limits and checks the conditions, and
 * tries again any tables that were not read. It then computes the incident spectrum, writes it to
 * the spectrum file, restarts alucalc hidden and draws the spectrum window. Each failure is
 * reported in the edition's words and returns false.
 */
#include "app/module1.h"

#include <QComboBox>
#include <cmath>
#include <QFile>
#include <QLineEdit>
#include <formats/data_tables.h>
#include <formats/text_error.h>
#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include "app/app.h"
#include "windows/results_window_japanese.h"
#include "windows/main_input_window_japanese.h"
#include "windows/eye_lens_window.h"
#include "windows/spectrum_window.h"
#include "windows/main_input_window_english.h"
#include "windows/results_window_english.h"
#include "platform/desktop.h"
#include "model/spectrum_model.h"

namespace gui {

namespace {

constexpr const char* kAlucalc = "alucalc";
constexpr int kAlucalcWaitMs = 10000;  // ms; alucalc itself takes milliseconds

const char* const kAngleItems[] = {"45", "60", "75", "90", "105", "120", "135"};
const char* const kGlassesItems[] = {"0", "0.07", "0.83", "0.87", ""};

template <std::size_t N>
void fillList(QComboBox& list, const char* const (&items)[N], const char* shown) {
  // Cleared first, so a second LoadTables or a rebuilt window replaces the items instead of adding
  // them again.
  list.clear();
  for (const char* item : items) list.addItem(QString::fromLatin1(item));
  list.setCurrentText(QString::fromLatin1(shown));
}

// Reads the four tables; all or nothing. Reports the table that failed.
bool readTables(App& app) {
  // Follows the table now being read, so the message names the one that threw: when the aluminum
  // read fails, it still holds kAluminumTableName.
  const char* current = formats::kTungstenTableName;
  try {
    BinArray tungsten = formats::read_attenuation_table(formats::kTungstenTableName);
    current = formats::kAluminumTableName;
    BinArray aluminum = formats::read_attenuation_table(formats::kAluminumTableName);
    current = formats::kCopperTableName;
    BinArray copper = formats::read_attenuation_table(formats::kCopperTableName);
    current = formats::kLeadTableName;
    BinArray lead = formats::read_lead_table(formats::kLeadTableName);
    // Nothing is stored until all four reads succeed, so a failure leaves every table as it was.
    Module1& m = app.module;
    m.MuTungsten = tungsten;
    m.MuAluminum = aluminum;
    m.MuCopper = copper;
    m.MuLead = lead;
    m.TablesRead = true;
    return true;
  } catch (const formats::InputError&) {
    const QString name = QString::fromLatin1(current);
    app.messages.exclamation(
        app.byEdition(QStringLiteral(" データファイル %1 を読み込めません ").arg(name),
                      QStringLiteral(" The data table %1 cannot be read ").arg(name)));
    return false;
  }
}

double leadingValue(const QLineEdit& box) {
  return formats::leading_numeric_value(box.text().toStdString());
}

}  // namespace

void LoadTables(App& app) {
  // readTables does not clear the flag on failure; clearing it here makes the next spectrum press
  // try the tables again.
  if (!readTables(app)) app.module.TablesRead = false;

  // Edition 1 uses the Japanese results window; any other value, 0 included, uses the English one.
  QComboBox& angles = app.module.Edition == 1 ? *app.forms.get<Form1>().Combo1
                                              : *app.forms.get<Form9>().Combo1;
  FillAngleList(angles);
  FillGlassesList(*app.forms.get<Form5>().Combo2);
}

void FillAngleList(QComboBox& list) { fillList(list, kAngleItems, "90"); }

void FillGlassesList(QComboBox& list) { fillList(list, kGlassesItems, "0"); }

bool ComputeSpectrum(App& app) {
  Module1& m = app.module;
  // Emptied first, so a refused or failed press never leaves the previous spectrum behind; bins
  // run from 1 to kBins, and element 0 is unused.
  for (int i = 1; i <= kBins; ++i) m.IncidentSpectrum[i] = 0;

  MainInputWindow& main = m.Edition == 1 ? static_cast<MainInputWindow&>(app.forms.get<Form2>())
                                         : static_cast<MainInputWindow&>(app.forms.get<Form8>());
  SpectrumConditions c;
  // When the limit returns new text, the box is rewritten so that it shows the voltage actually
  // used.
  const LimitedValue voltage = limitTubeVoltage(leadingValue(*main.Text1));
  if (voltage.newText) main.Text1->setText(QString::fromStdString(*voltage.newText));
  c.tubeVoltage = voltage.value;
  c.targetAngle = leadingValue(*main.Text5);
  // The boxes hold millimetres and the model takes centimetres: 2.5 in Text2 becomes 0.25 cm
  // before the limit.
  const LimitedValue inherent = limitInherentFiltration(0.1 * leadingValue(*main.Text2));
  if (inherent.newText) main.Text2->setText(QString::fromStdString(*inherent.newText));
  c.inherentCm = inherent.value;
  c.alCm = 0.1 * leadingValue(*main.Text3);
  c.cuCm = 0.1 * leadingValue(*main.Text4);
  c.rectification = m.Rectification;

  // Only these two refusals stop the press; any other result goes on to the tables.
  switch (checkConditions(c)) {
    case SpectrumRefusal::TargetAngle:
      app.messages.exclamation(app.byEdition(
          QStringLiteral(" ターゲット角度は 0 度より大きく 90 度より小さい値にしてください "),
          QStringLiteral(" The target angle must be more than 0 and less than 90 degrees ")));
      return false;
    case SpectrumRefusal::NegativeFilter:
      app.messages.exclamation(
          app.byEdition(QStringLiteral(" 付加フィルタの厚さに負の値は使えません "),
                        QStringLiteral(" A filter thickness cannot be negative ")));
      return false;
    default:
      break;
  }
  // Tables that could not be read when the window was made are tried again.
  if (!m.TablesRead && !readTables(app)) return false;

  const double peak = computeIncidentSpectrum(
      c, AttenuationTables{m.MuTungsten, m.MuAluminum, m.MuCopper}, m.IncidentSpectrum,
      m.PhaseSpectrum);
  // The negated comparison also refuses NaN, and isfinite refuses infinity; a zero peak means no
  // photon passed the filters.
  if (!(peak > 0) || !std::isfinite(peak)) {
    app.messages.exclamation(app.byEdition(
        QStringLiteral(" この条件ではスペクトルが得られません（フィルタが厚すぎます） "),
        QStringLiteral(" No photons pass these filters: the spectrum cannot be computed ")));
    return false;
  }

  // The file takes the box units back: 10 times 0.25 cm writes 2.5.
  formats::TubeConditions tube;
  tube.tube_voltage = c.tubeVoltage;
  tube.target_angle = c.targetAngle;
  tube.inherent_filtration = 10 * c.inherentCm;
  tube.al_filter = 10 * c.alCm;
  tube.cu_filter = 10 * c.cuCm;
  try {
    formats::write_spectrum_file(formats::kSpectrumFileName, m.IncidentSpectrum, peak, tube);
  } catch (const formats::OutputError&) {
    app.messages.exclamation(
        app.byEdition(QStringLiteral(" B_SPCTL.dat を書き込めません "),
                      QStringLiteral(" B_SPCTL.dat cannot be written ")));
    return false;
  }
  platform::yieldToEvents();

  // An alucalc of an earlier spectrum must not write after this one, and
  // the old beam quality goes first, so the spectrum window can only ever
  // show what this alucalc writes.
  if (app.alucalcPid) platform::ProgramStarter::waitForExit(*app.alucalcPid, kAlucalcWaitMs);
  QFile::remove(QString::fromLatin1(formats::kBeamQualityName));
  // A failed start leaves alucalcPid empty, so the next press does not wait for a program that
  // never ran.
  app.alucalcPid = app.starter.start(QString::fromLatin1(kAlucalc), platform::WindowStyle::Hidden);
  if (!app.alucalcPid) {
    app.messages.exclamation(app.byEdition(QStringLiteral(" alucalc を起動できません "),
                                           QStringLiteral(" alucalc cannot be started ")));
    return false;
  }
  app.forms.get<Form6>().DrawIncidentSpectrum(peak);
  return true;
}

}  // namespace gui

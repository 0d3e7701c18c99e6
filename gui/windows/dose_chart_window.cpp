/*
 * Builds the conversion chart window, a fixed tool window with one picture box and a Close button,
 * and draws its chart on demand. DrawChart reads the dose table, turns its air-kerma and 3 mm dose
 * columns into mono-energetic factors and stores the picture drawn from them.
 */
#include "windows/dose_chart_window.h"

#include <formats/data_tables.h>
#include <formats/text_error.h>

#include "app/app.h"
#include "app/refusal_log.h"
#include "model/dose_chart.h"
#include "pictures/dose_chart_picture.h"
#include "platform/controls.h"
#include "platform/desktop.h"

namespace gui {

namespace {
constexpr double kButtonPoints = 12;  // pt
}  // namespace

DoseChartWindow::DoseChartWindow(App& app, int windowNumber)
    : FormBase(app.windows, windowNumber), app_(app) {
  // A fixed tool-window frame, kept out of the task bar.
  setWindowFlag(Qt::Tool);
  setShownInTaskbar(false);
  setWindowTitle(QStringLiteral("  Air kerma to absorbed dose at 3 mm in depth"));
  setClientSizeTwips(9120, 7800);

  chart_ = new platform::PictureBox(this, QStringLiteral("Picture1"));
  chart_->setGeometry(platform::twipsRect(240, 120, 8655, 6975));
  chart_->setBackColor(Qt::white);
  chart_->setBorder(true);

  closeButton_ = platform::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"),
                                      platform::Twips{7440, 7200, 1455, 495},
                                      platform::timesFont(kButtonPoints));
  // Close only hides the window, so the object and its drawn picture remain for the next time it
  // is shown.
  connect(closeButton_, &QPushButton::clicked, this, [this] { hide(); });
}

bool DoseChartWindow::DrawChart() {
  formats::DoseTable table;
  // A failed read is reported through refuseTable in the current edition and returns before the
  // picture is touched, so callers should show the window only on true.
  try {
    table = formats::read_dose_table(formats::kDoseTableName);
  } catch (const formats::InputError& error) {
    refuseTable(app_.messages, app_.state.Edition, error);
    return false;
  }
  chart_->setStoredPicture(
      pictures::doseChart(monoEnergeticFactors(table.air_kerma, table.dose_3mm)));
  return true;
}

}  // namespace gui

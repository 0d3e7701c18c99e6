#include "windows/dose_chart_window.h"

#include <formats/data_tables.h>
#include <formats/text_error.h>

#include "app/app.h"
#include "model/dose_chart.h"
#include "platform/controls.h"
#include "platform/desktop.h"

namespace gui {

namespace {
constexpr double kButtonPoints = 12;  // pt
}  // namespace

Form10::Form10(App& app) : FormBase(app.forms, kNumber), app_(app) {
  // A tool-window frame keeps the window off the task bar.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("  Air kerma to absorbed dose at 3 mm in depth"));
  setClientSizeTwips(9120, 7800);

  Picture1 = new platform::PictureBox(this, QStringLiteral("Picture1"));
  Picture1->setGeometry(platform::twipsRect(240, 120, 8655, 6975));
  Picture1->setBackColor(Qt::white);
  Picture1->setBorder(true);

  Command1 = platform::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"),
                                  platform::Twips{7440, 7200, 1455, 495},
                                  platform::timesFont(kButtonPoints));
  connect(Command1, &QPushButton::clicked, this, [this] { hide(); });
}

bool Form10::DrawChart() {
  formats::DoseTable table;
  try {
    table = formats::read_dose_table(formats::kDoseTableName);
  } catch (const formats::InputError&) {
    app_.messages.exclamation(QStringLiteral(" The data table %1 cannot be read ")
                                  .arg(QString::fromLatin1(formats::kDoseTableName)));
    return false;
  }
  Picture1->setStoredPicture(doseChart(monoEnergeticFactors(table.air_kerma, table.dose_3mm)));
  return true;
}

}  // namespace gui

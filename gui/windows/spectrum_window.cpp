#include "windows/spectrum_window.h"

#include <QPointer>
#include <memory>
#include <optional>

#include <formats/text_error.h>
#include <formats/windowed_io.h>
#include <formats/work_files.h>

#include "app/app.h"
#include "app/busy_guard.h"
#include "app/refusal_log.h"
#include "model/messages.h"
#include "pictures/pictures.h"
#include "platform/controls.h"
#include "platform/desktop.h"

namespace gui {

namespace {

// Plot scale of the spectrum box.
constexpr double kPlotWidth = 6000;   // units across
constexpr double kPlotHeight = 2500;  // units down

using platform::kBlack;
using platform::kGrey;
using platform::kRed;

QString picture(double value, const char* pictureText) {
  return QString::fromStdString(formats::picture_format(value, pictureText));
}

}  // namespace

SpectrumWindow::SpectrumWindow(App& app, int windowNumber)
    : FormBase(app.windows, windowNumber), app_(app) {
  setWindowTitle(QStringLiteral("Incident X-ray spectrum"));
  setShownInTaskbar(false);
  setWindowIcon(pictures::spectrumIcon());
  setClientSizePixels(748, 482);
  setCentredOnFirstShow(true);

  plot_ = new platform::PictureBox(this, QStringLiteral("Picture3"));
  plot_->setGeometry(8, 8, 729, 425);
  plot_->setBorder(true);
  plot_->setBackColor(platform::kWhite);
  plot_->setFont(platform::timesFont(15.75));
  plot_->setScale(0, 0, kPlotWidth, kPlotHeight);

  okButton_ = platform::makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                   platform::fromPixels((748 - 97) / 2, 440, 97, 33),
                                   platform::timesFont(18));
  connect(okButton_, &QPushButton::clicked, this, [this] { ShowBeamQuality(); });
}

void SpectrumWindow::DrawIncidentSpectrum(const BinArray& spectrum, double peak) {
  platform::PictureBox& box = *plot_;
  box.cls();
  box.setDrawWidth(1);
  for (int x = 1300; x <= 5200; x += 300) box.line(x, 100, x, 2100, kGrey);
  for (int y = 300; y <= 1900; y += 200) box.line(1000, y, 5500, y, kGrey);

  struct Caption {
    const char* text;
    double x, y;
  };
  const Caption captions[] = {{"0", 1000, 2120},
                              {"50", 2450, 2120},
                              {"100", 3900, 2120},
                              {"150", 5400, 2120},
                              {"Photon energy in keV", 3750, 2250},
                              {"Relative", 200, 500},
                              {"Photon", 230, 650},
                              {"Fluence", 250, 800}};
  for (const Caption& c : captions) box.text(c.x, c.y, QString::fromLatin1(c.text));

  box.setDrawWidth(2);
  box.point(1000, 2100, kBlack);
  for (int i = 2; i <= kBins; ++i) {
    const double y = 2100 - 2000 * spectrum[i] / peak;
    box.lineTo(1007.5 + 15 * (i - 1), y, kRed);
    box.lineTo(1007.5 + 15 * i, y, kRed);
  }
  box.box(1000, 100, 5500, 2100, kBlack);
  show();
  raise();
}

void SpectrumWindow::ShowBeamQuality() {
  App& app = app_;
  SharedState& state = app.state;
  // Ignored while a spectrum is being computed (its file and its alucalc
  // are not settled yet) and while an earlier OK is still running.
  if (state.SpectrumBusy) return;
  auto busy = std::make_shared<BusyGuard>(state.BeamQualityBusy);
  if (!busy->acquired()) return;
  // The values must be those of the spectrum now in the file: the alucalc
  // started for it must have ended (its old output was removed before it
  // started). The windows stay responsive meanwhile.
  const unsigned generation = state.SpectrumGeneration;
  app.programs.afterEnd(
      Helper::Alucalc, app.alucalcWaitMs, this,
      [this, busy, generation](bool inTime) { takeBeamQuality(generation, inTime); });
}

// No values rather than an earlier spectrum's: the boxes are emptied.
void SpectrumWindow::refuse(const QString& message) {
  emit beamQualityCleared();
  app_.messages.exclamation(message);
}

void SpectrumWindow::takeBeamQuality(unsigned generation, bool inTime) {
  App& app = app_;
  const SharedState& state = app.state;
  const SpectrumMessages say = editionTexts<SpectrumMessages>(state.Edition);
  if (state.SpectrumGeneration != generation) {
    refuse(say.overtaken);
    return;
  }
  const QString late = say.alucalcLate.arg(app.alucalcWaitMs / 1000.0);
  if (!inTime) {
    // Ended, so that the next spectrum need not wait for it.
    app.programs.giveUp(Helper::Alucalc);
    refuse(late);
    return;
  }
  // The last run is this spectrum's (its count is unchanged): only a run
  // that succeeded wrote values of it. One given up on by the next
  // spectrum press did not end in time either.
  if (const std::optional<HelperEnd>& end = app.programs.lastEnd(Helper::Alucalc);
      end && !end->succeeded) {
    refuse(end->endedHere ? late
                          : say.alucalcFailed.arg(programEndText(state.Edition, end->report,
                                                                 end->crashed, end->exitStatus)));
    return;
  }
  std::array<double, 5> quality{};
  try {
    quality = formats::read_beam_quality(formats::kBeamQualityName);
  } catch (const formats::InputError& error) {
    logRefusal(error);
    refuse(say.unreadable);
    return;
  }
  const QPointer<SpectrumWindow> self(this);
  platform::yieldToEvents();
  if (!self) return;
  if (state.SpectrumGeneration != generation) {
    refuse(say.overtaken);
    return;
  }

  emit beamQualityRead({picture(quality[0], "0.000"), picture(quality[1], "00.00"),
                        picture(quality[4], "0.000E+00")});
  hide();
}

}  // namespace gui

#include "model/result_load.h"

#include <QLocale>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include <formats/text_error.h>
#include <formats/windowed_io.h>
#include <formats/work_files.h>

namespace gui {

ResultNameProblem checkResultName(const QString& typed) {
  if (typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\')) ||
      typed == QLatin1String(".") || typed == QLatin1String("..")) {
    return ResultNameProblem::NotPlainName;
  }
  // photrak refuses them, and a line end would break "B2F.txt" apart.
  for (const QChar c : typed)
    if (c.category() == QChar::Other_Control) return ResultNameProblem::ControlCharacter;
  // photrak cuts line 6 after 30 bytes: a longer name would be saved
  // without its extension and never appear in the results list.
  if (formats::result_file_line(typed.toStdString()).size() > formats::kResultNameBytes)
    return ResultNameProblem::TooLong;
  return ResultNameProblem::None;
}

std::optional<LoadedResult> prepareLoadedResult(const formats::ScatterResultText& file,
                                                std::string* whyNot) {
  LoadedResult r;
  r.incidentSpectrum = file.primary;
  r.scatterSpectraRaw = file.scatter;
  r.angleKerma = file.angle_kerma;
  r.conditions = file.conditions;
  r.gridLines = file.grid_lines;

  AngleArray lowest{};
  for (int i = 1; i <= kBins; ++i) {
    if (r.incidentSpectrum[i] >= r.primaryMax) r.primaryMax = r.incidentSpectrum[i];
    for (int j = 1; j <= kAngleSlots; ++j) {
      const double v = r.scatterSpectraRaw[j][i];
      if (v >= r.scatterMax[j]) r.scatterMax[j] = v;
      lowest[j] = std::min(lowest[j], v);
    }
  }
  // The incident beam always has photons: without them this is no result.
  if (!(r.primaryMax > 0)) {
    if (whyNot) *whyNot = "its primary spectrum holds no photons, so it is no result";
    return std::nullopt;
  }
  for (int j = 1; j <= kAngleSlots; ++j) {
    if (!(r.scatterMax[j] > 0) && lowest[j] < 0) {
      if (whyNot)
        *whyNot = "its scattered spectrum at " + std::to_string(formats::angle_degrees(j)) +
                  " degrees holds negative values and no positive one, so it is no result";
      return std::nullopt;
    }
  }

  r.scatterSpectra = r.scatterSpectraRaw;
  for (int i = 1; i <= kBins; ++i) {
    r.incidentSpectrum[i] /= r.primaryMax;
    // An angle without photons has nothing to scale: its zeros stay.
    for (int j = 1; j <= kAngleSlots; ++j)
      if (r.scatterMax[j] > 0) r.scatterSpectra[j][i] /= r.scatterMax[j];
  }
  // 30 and 150 degrees are not shown, so they do not set the common scale.
  for (int j = kFirstShownAngle; j <= kLastShownAngle; ++j)
    if (r.scatterMax[j] > r.scatterMaxAll) r.scatterMaxAll = r.scatterMax[j];
  return r;
}

namespace {

namespace fs = std::filesystem;

// Where the earlier work files wait while a load hands over to gridfine.
const fs::path kGridBackup = ".B2F.dat.previous";
const fs::path kFineGridBackup = ".F2B.dat.previous";

// True when `name` exists as something a file may be moved over: a file or
// a link, not a folder.
bool existsAsFile(const fs::path& name, bool* folder = nullptr) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(name, ec);
  if (folder) *folder = fs::is_directory(st);
  return fs::exists(st) && !fs::is_directory(st);
}

bool moveFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
  fs::rename(from, to, ec);
  return !ec;
}
bool moveFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  return moveFile(from, to, ec);
}

// Why an earlier work file stays where it is.
std::string notSetAside(const std::error_code& ec) {
  return "the earlier file cannot be set aside (" + ec.message() + "); nothing was written";
}

}  // namespace

KermaGridHandover::~KermaGridHandover() {
  if (!kept_) restore();
}

std::optional<formats::OutputError> KermaGridHandover::prepare(
    const std::array<std::string, formats::kGrid + 1>& gridLines) {
  const fs::path grid = formats::kKermaGridName;
  const fs::path fine = formats::kFineKermaGridName;
  bool gridIsFolder = false;
  std::error_code ec;
  if (existsAsFile(grid, &gridIsFolder)) {
    if (!moveFile(grid, kGridBackup, ec))
      return formats::OutputError(formats::kKermaGridName, notSetAside(ec));
    gridSetAside_ = true;
  } else if (gridIsFolder) {
    return formats::OutputError(formats::kKermaGridName,
                                "a folder of this name is in the way; nothing was written");
  }
  try {
    formats::write_kerma_grid(formats::kKermaGridName, gridLines);
  } catch (const formats::OutputError& refusal) {
    restore();
    return refusal;
  }
  gridWritten_ = true;
  if (existsAsFile(fine)) {
    if (!moveFile(fine, kFineGridBackup, ec)) {
      restore();
      return formats::OutputError(formats::kFineKermaGridName, notSetAside(ec));
    }
    fineSetAside_ = true;
  }
  return std::nullopt;
}

void KermaGridHandover::keep() {
  std::error_code ec;
  if (gridSetAside_) fs::remove(kGridBackup, ec);
  if (fineSetAside_) fs::remove(kFineGridBackup, ec);
  gridSetAside_ = gridWritten_ = fineSetAside_ = false;
  kept_ = true;
}

void KermaGridHandover::restore() {
  std::error_code ec;
  if (fineSetAside_) moveFile(kFineGridBackup, formats::kFineKermaGridName);
  if (gridSetAside_)
    moveFile(kGridBackup, formats::kKermaGridName);  // over the new one, if written
  else if (gridWritten_)
    fs::remove(formats::kKermaGridName, ec);
  gridSetAside_ = gridWritten_ = fineSetAside_ = false;
}

QString plainNumberText(double value) {
  if (value == 0) return QStringLiteral("0");  // also for -0
  return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

std::array<QString, 9> conditionTexts(const std::array<double, 11>& c) {
  std::array<QString, 9> texts;
  const int items[] = {5, 6, 7, 8, 9, 2, 3, 4};
  for (int n = 0; n < 8; ++n) texts[n] = plainNumberText(c[items[n]]);
  texts[8] = historyText(c[10]);
  return texts;
}

QString kermaText(double value) {
  return QString::fromStdString(formats::picture_format(value, "0.000E+00"));
}

QString historyText(double value) {
  return QString::fromStdString(formats::picture_format(value, "0.0E+00"));
}

}  // namespace gui

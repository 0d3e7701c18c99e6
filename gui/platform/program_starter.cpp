/*
 * Resolves a bare program name against one folder, fixed at construction, and starts it with no
 * arguments in the caller's current folder. Both start and startChild go through programPath. It
 * rejects names with a slash or "." or "..", and anything that is not an executable regular file,
 * so a missing program yields nothing. start detaches the process and wraps it in a terminal
 * emulator only for a normal window when terminals are allowed. Otherwise the process's standard
 * streams go to the null device. startChild returns a QProcess owned by the parent, only once the
 * process has started.
 */
#include "platform/program_starter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

// A name that could leave the program folder is never started.
bool isBareName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
         name != QLatin1String("..");
}

QString findTerminal() {
  // Tried in this order; an empty result means neither is on PATH.
  for (const char* candidate : {"x-terminal-emulator", "xterm"}) {
    QString path = QStandardPaths::findExecutable(QString::fromLatin1(candidate));
    if (!path.isEmpty()) return path;
  }
  return {};
}

}  // namespace

ProgramStarter::ProgramStarter(QString programFolder) : folder_(std::move(programFolder)) {
  if (folder_.isEmpty()) folder_ = QCoreApplication::applicationDirPath();
}

std::optional<QString> ProgramStarter::programPath(const QString& name) const {
  if (!isBareName(name)) return std::nullopt;
  QString path = QDir(folder_).absoluteFilePath(name);
  const QFileInfo info(path);
  if (!info.isFile() || !info.isExecutable()) return std::nullopt;
  return path;
}

std::optional<qint64> ProgramStarter::start(const QString& name, WindowStyle style) {
  const std::optional<QString> found = programPath(name);
  if (!found) return std::nullopt;
  const QString& path = *found;

  QProcess process;
  process.setWorkingDirectory(QDir::currentPath());
  const QString terminal =
      style == WindowStyle::Normal && useTerminal_ ? findTerminal() : QString();
  if (!terminal.isEmpty()) {
    process.setProgram(terminal);
    process.setArguments({QStringLiteral("-e"), path});
  } else {
    process.setProgram(path);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
  }
  qint64 pid = 0;
  if (!process.startDetached(&pid)) return std::nullopt;
  return pid;
}

QProcess* ProgramStarter::startChild(const QString& name, QObject* parent) {
  const std::optional<QString> path = programPath(name);
  if (!path) return nullptr;
  auto* process = new QProcess(parent);
  process->setProgram(*path);
  process->setWorkingDirectory(QDir::currentPath());
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->start();
  // fork and exec only: no wait for the program's work.
  if (!process->waitForStarted()) {
    // A process that failed to start is freed here, so the caller gets either a running child or
    // null.
    delete process;
    return nullptr;
  }
  return process;
}

}  // namespace platform

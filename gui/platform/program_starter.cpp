#include "platform/program_starter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <csignal>

#include "platform/desktop.h"

namespace platform {

namespace {

constexpr int kPollMs = 5;  // ms between looks at a running process

// A name that could leave the program folder is never started.
bool isBareName(const QString& name) {
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
         name != QLatin1String("..");
}

QString findTerminal() {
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

std::optional<qint64> ProgramStarter::start(const QString& name, WindowStyle style) {
  if (!isBareName(name)) return std::nullopt;
  const QString path = QDir(folder_).absoluteFilePath(name);
  const QFileInfo info(path);
  if (!info.isFile() || !info.isExecutable()) return std::nullopt;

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

bool ProgramStarter::isRunning(qint64 pid) {
  if (pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  // A finished process nobody has reaped yet still answers kill(): look at
  // its state so a zombie counts as ended.
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  const int close = text.lastIndexOf(')');
  if (close < 0 || close + 2 >= text.size()) return true;
  const char state = text.at(close + 2);
  return state != 'Z' && state != 'X';
}

namespace {

bool waitForEnd(qint64 pid, int timeoutMs, bool runEvents) {
  QDeadlineTimer deadline(timeoutMs);
  while (ProgramStarter::isRunning(pid)) {
    if (deadline.hasExpired()) return false;
    if (runEvents) QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
    QThread::msleep(kPollMs);
  }
  return true;
}

}  // namespace

bool ProgramStarter::waitForExitRunningEvents(qint64 pid, int timeoutMs) {
  return waitForEnd(pid, timeoutMs, true);
}

bool ProgramStarter::waitForExit(qint64 pid, int timeoutMs) {
  return waitForEnd(pid, timeoutMs, false);
}

}  // namespace platform

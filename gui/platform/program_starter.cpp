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
    delete process;
    return nullptr;
  }
  return process;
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

bool ProgramStarter::waitForExit(qint64 pid, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (isRunning(pid)) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(kPollMs);
  }
  return true;
}

}  // namespace platform

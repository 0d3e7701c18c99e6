#pragma once
// Looks at processes the tests start detached (photrak, or a stand-in
// started through the program starter), which the windowed program never
// waits for.
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <csignal>

namespace testing_gui {

// Whether the process runs; a finished one that nobody has reaped yet
// still answers kill(), so its state is read and a zombie counts as ended.
inline bool isRunning(qint64 pid) {
  if (pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  const int close = text.lastIndexOf(')');
  if (close < 0 || close + 2 >= text.size()) return true;
  const char state = text.at(close + 2);
  return state != 'Z' && state != 'X';
}

// Waits, running no events, until the process has ended or `timeoutMs`
// has passed; true when it ended.
inline bool waitForExit(qint64 pid, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (isRunning(pid)) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(5);
  }
  return true;
}

}  // namespace testing_gui

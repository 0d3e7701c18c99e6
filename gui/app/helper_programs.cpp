#include "app/helper_programs.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>

#include "app/console_programs.h"
#include "platform/desktop.h"
#include "platform/program_starter.h"

namespace gui {

namespace {

// The report a message may quote: a console program's report is one line.
constexpr qsizetype kReportBytes = 1024;
// A program asked to end (SIGTERM) removes the temporary file it writes
// through and ends within milliseconds; one still running after this is
// killed. Long enough for a busy machine to run its handler, short enough
// that Exit, which waits this long at most, stays prompt.
constexpr int kEndGraceMs = 500;
// A killed program is gone at once; this only bounds a wait that cannot hang.
constexpr int kEndWaitMs = 5000;

const char* programName(Helper helper) { return helper == Helper::Alucalc ? kAlucalc : kGridfine; }

// Keeps the start of a report; the rest is read and dropped, so that the
// program never blocks on a full pipe.
void keepReport(QByteArray& report, const QByteArray& more) {
  report += more.left(std::max<qsizetype>(0, kReportBytes - report.size()));
}

}  // namespace

struct HelperPrograms::Waiter {
  QPointer<QObject> context;
  std::function<void(bool)> then;
  Order order = Order::Last;
  QTimer* timer = nullptr;  // deleted later: it may be the sender of the running slot
  std::optional<platform::BusyCursor> busy;

  ~Waiter() {
    timer->stop();
    timer->deleteLater();
  }
};

HelperPrograms::HelperPrograms(platform::ProgramStarter& starter) : starter_(starter) {}

HelperPrograms::~HelperPrograms() {
  for (Run& r : runs_) {
    r.waiters.clear();
    if (r.process) endRun(r, r.process);
    r.process = nullptr;
  }
  waitForEnds(QDeadlineTimer(kEndGraceMs));
}

bool HelperPrograms::start(Helper helper) {
  Run& r = run(helper);
  if (r.process) {
    // Replaced, not given up: its waiters wait for the new run.
    endRun(r, r.process);
    r.process = nullptr;
  }
  // No two runs at once: an earlier one would write over this one's file.
  waitForEnds(QDeadlineTimer(kEndGraceMs), helper);
  r.last.reset();
  r.report.clear();
  QProcess* process = starter_.startChild(QString::fromLatin1(programName(helper)), this);
  r.process = process;
  if (!process) {
    // Nothing will end: the steps that waited go on now.
    r.last = HelperEnd{};
    onFinished(helper, nullptr);
    return false;
  }
  connect(process, &QProcess::readyReadStandardError, this,
          [&r, process] { keepReport(r.report, process->readAllStandardError()); });
  connect(process, &QProcess::finished, this,
          [this, helper, process] { onFinished(helper, process); });
  return true;
}

void HelperPrograms::readBy(Helper helper, QObject* reader) {
  QProcess* process = run(helper).process;
  if (!process) return;
  // The run, a child of this object, holds the connection: it goes with
  // the run and never outlives this object. Queued, so that the steps
  // waiting in the reader are dropped with it before the run's end lets
  // the others go on.
  connect(
      reader, &QObject::destroyed, process,
      [this, helper, process] {
        if (run(helper).process == process) giveUp(helper);
      },
      Qt::QueuedConnection);
}

bool HelperPrograms::running(Helper helper) const { return !run(helper).process.isNull(); }

const std::optional<HelperEnd>& HelperPrograms::lastEnd(Helper helper) const {
  return run(helper).last;
}

void HelperPrograms::giveUp(Helper helper) {
  Run& r = run(helper);
  QProcess* process = r.process;
  if (!process) return;
  // Over for the program at once; the process ends in the background.
  keepReport(r.report, process->readAllStandardError());
  HelperEnd end;
  end.endedHere = true;
  end.crashed = true;
  end.report = QString::fromUtf8(r.report).trimmed();
  r.last = end;
  r.process = nullptr;
  endRun(r, process);
  onFinished(helper, nullptr);
}

void HelperPrograms::endAll() {
  for (Run& r : runs_) r.waiters.clear();
  for (Helper helper : {Helper::Alucalc, Helper::Gridfine}) giveUp(helper);
  waitForEnds(QDeadlineTimer(kEndGraceMs));
}

void HelperPrograms::endRun(Run& r, QProcess* process) {
  process->disconnect(this);
  r.ending.emplace_back(process);
  connect(process, &QProcess::finished, this, [this, &r, process] {
    std::erase_if(r.ending, [process](const QPointer<QProcess>& p) { return !p || p == process; });
    process->deleteLater();
  });
  // Asked first, so that it removes its temporary file; killed when it
  // does not listen.
  QTimer::singleShot(kEndGraceMs, process, [process] { process->kill(); });
  process->terminate();
}

void HelperPrograms::waitForEnds(const QDeadlineTimer& grace, std::optional<Helper> only) {
  for (Run& r : runs_) {
    if (only && &r != &run(*only)) continue;
    // A copy: each end takes its process off the list.
    const std::vector<QPointer<QProcess>> ending = r.ending;
    for (const QPointer<QProcess>& process : ending) {
      if (!process || process->waitForFinished(grace.remainingTime())) continue;
      process->kill();
      process->waitForFinished(kEndWaitMs);
    }
  }
}

void HelperPrograms::onFinished(Helper helper, QProcess* process) {
  Run& r = run(helper);
  if (process) {
    if (process != r.process) return;
    keepReport(r.report, process->readAllStandardError());
    HelperEnd end;
    end.crashed = process->exitStatus() != QProcess::NormalExit;
    end.exitStatus = end.crashed ? 0 : process->exitCode();
    end.succeeded = !end.crashed && end.exitStatus == 0;
    end.report = QString::fromUtf8(r.report).trimmed();
    r.last = end;
    process->disconnect(this);
    process->deleteLater();
    r.process = nullptr;
  }
  // Steps that start a new run meanwhile wait for that one.
  std::vector<std::unique_ptr<Waiter>> waiters = std::move(r.waiters);
  r.waiters.clear();
  for (auto& w : waiters) w->busy.reset();
  for (auto& w : waiters)
    if (w->context) w->then(true);
}

void HelperPrograms::afterEnd(Helper helper, int timeoutMs, QObject* context,
                              std::function<void(bool)> then, Order order) {
  if (!running(helper)) {
    then(true);
    return;
  }
  auto waiter = std::make_unique<Waiter>();
  Waiter* w = waiter.get();
  w->context = context;
  w->then = std::move(then);
  w->order = order;
  w->busy.emplace();
  w->timer = new QTimer(this);
  w->timer->setSingleShot(true);
  connect(w->timer, &QTimer::timeout, this, [this, helper, w] { onTimeout(helper, w); });
  // A step whose window is closed is forgotten, with its busy cursor.
  connect(context, &QObject::destroyed, w->timer, [this, helper, w] {
    std::erase_if(run(helper).waiters, [w](const auto& each) { return each.get() == w; });
  });
  w->timer->start(timeoutMs);
  auto& waiters = run(helper).waiters;
  const auto at = order == Order::First
                      ? std::find_if(waiters.begin(), waiters.end(),
                                     [](const auto& each) { return each->order == Order::Last; })
                      : waiters.end();
  waiters.insert(at, std::move(waiter));
}

void HelperPrograms::onTimeout(Helper helper, Waiter* w) {
  auto& waiters = run(helper).waiters;
  const auto at = std::find_if(waiters.begin(), waiters.end(),
                               [w](const auto& each) { return each.get() == w; });
  if (at == waiters.end()) return;
  std::unique_ptr<Waiter> waiter = std::move(*at);
  waiters.erase(at);
  waiter->busy.reset();
  if (waiter->context) waiter->then(false);
}

bool HelperPrograms::waiting() const {
  return std::any_of(runs_.begin(), runs_.end(), [](const Run& r) { return !r.waiters.empty(); });
}

}  // namespace gui

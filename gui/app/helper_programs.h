#pragma once
// The hidden console programs whose work a press waits for: alucalc after
// a spectrum, gridfine after a load. This is the one place that knows
// which of them still runs. Each is started as a child of the windowed
// program and watched through its exit, so a step that needs its output
// goes on when it ends, with no loop of its own. A new start of a program
// ends its earlier run, so an older run never writes over a newer one's
// file; a run given up on is ended here; every run still going ends with
// the windowed program. A run is ended by asking it to end (SIGTERM, on
// which a console program removes the temporary file it writes through)
// and killed only when it has not ended after a short grace.
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class ProgramStarter;
}
class QDeadlineTimer;
class QProcess;

namespace gui {

enum class Helper { Alucalc, Gridfine };

// How the last run of a program ended.
struct HelperEnd {
  bool succeeded = false;  // it ended by itself with exit status 0
  bool endedHere = false;  // the windowed program ended it
  bool crashed = false;    // ended by a signal (ended here, or a crash)
  int exitStatus = 0;      // when it exited
  QString report;          // the start of what it wrote to its error output
};

class HelperPrograms : public QObject {
  Q_OBJECT
 public:
  explicit HelperPrograms(platform::ProgramStarter& starter);
  ~HelperPrograms() override;
  HelperPrograms(const HelperPrograms&) = delete;
  HelperPrograms& operator=(const HelperPrograms&) = delete;

  // Starts the program hidden. A run of it still going is ended first,
  // and waited for (the grace at most); the steps waiting for it then wait
  // for the new run. False when the program is missing or cannot be
  // started.
  bool start(Helper helper);
  // The output of the run now going is read only while `reader` exists:
  // when it is destroyed while the run goes on, the run is ended (its
  // waiting steps go on as for any end).
  void readBy(Helper helper, QObject* reader);
  bool running(Helper helper) const;
  // How its last run ended: nothing while it runs or before a first run.
  const std::optional<HelperEnd>& lastEnd(Helper helper) const;

  // Ends the run now going (a run given up on): it is over at once, and
  // the steps waiting for it go on as for any end; its process ends in the
  // background, nothing waits for it.
  void giveUp(Helper helper);
  // Leaving: every step still waiting is dropped, not run (with its busy
  // cursor), and every run still going is ended and waited for (the grace
  // at most), before the work files are removed, so that none is written
  // again after and nothing speaks up.
  void endAll();

  // Which of the steps waiting for one end goes on first.
  enum class Order { First, Last };
  // Calls `then(true)` once the run now going has ended, at once when none
  // runs, or `then(false)` after `timeoutMs` without an end (the run goes
  // on: the step may give it up). The busy cursor shows while a step
  // waits. Nothing is called when `context` is destroyed first; `then` is
  // destroyed after its call or with its context.
  void afterEnd(Helper helper, int timeoutMs, QObject* context, std::function<void(bool)> then,
                Order order = Order::Last);
  // Whether any step is waiting.
  bool waiting() const;

 private:
  struct Waiter;
  struct Run;
  Run& run(Helper helper) { return runs_[static_cast<int>(helper)]; }
  const Run& run(Helper helper) const { return runs_[static_cast<int>(helper)]; }
  void onFinished(Helper helper, QProcess* process);
  void onTimeout(Helper helper, Waiter* waiter);
  // Ends a run that is no longer the run going: asked to end now, killed
  // when it has not ended after a short grace, without waiting for it.
  void endRun(Run& run, QProcess* process);
  // Waits for the runs being ended (of `only`, or of both programs) until
  // `grace` expires, then kills those still running.
  void waitForEnds(const QDeadlineTimer& grace, std::optional<Helper> only = std::nullopt);

  platform::ProgramStarter& starter_;
  struct Run {
    QPointer<QProcess> process;
    QByteArray report;
    std::optional<HelperEnd> last;
    std::vector<std::unique_ptr<Waiter>> waiters;
    std::vector<QPointer<QProcess>> ending;  // runs replaced or given up, not ended yet
  };
  std::array<Run, 2> runs_;
};

}  // namespace gui

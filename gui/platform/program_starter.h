#pragma once
// Starting the console programs. A program is taken from the folder of
// the windowed program's own executable, by its bare name, never through
// PATH; it runs in the current folder and takes no arguments. It is
// either detached (it outlives the windowed program) or a watched child.
#include <QString>
#include <optional>

class QObject;
class QProcess;

namespace platform {

enum class WindowStyle {
  Hidden,  // no terminal; standard input and output go to the null device
  Normal,  // in a terminal emulator where one is installed, else as Hidden
};

class ProgramStarter {
 public:
  // `programFolder` empty: the folder of the running executable.
  explicit ProgramStarter(QString programFolder = {});

  // Starts `name` (a bare file name such as "alucalc"). Returns the process
  // id, or nothing when the program is missing or could not be started.
  std::optional<qint64> start(const QString& name, WindowStyle style);
  // Starts `name` hidden as a child of this program, owned by `parent`:
  // its QProcess reports its end (finished) and can end it; standard input
  // and output go to the null device, its error output can be read.
  // Nothing when the program is missing or could not be started.
  QProcess* startChild(const QString& name, QObject* parent);

  // Whether a normal window may use a terminal emulator (tests turn it off).
  void setUseTerminal(bool use) { useTerminal_ = use; }
  const QString& programFolder() const { return folder_; }

 private:
  // The program's path in the program folder, when it is there to start.
  std::optional<QString> programPath(const QString& name) const;

  QString folder_;
  bool useTerminal_ = true;
};

}  // namespace platform

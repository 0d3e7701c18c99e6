#pragma once
// Small desktop services: yielding to pending events, the date as the
// windows show it, the fonts the windows use.
#include <QDate>
#include <QFont>
#include <QString>

class QObject;
class QWidget;

namespace platform {

// The program's name: the title of every message box, and how its error
// output names it.
inline constexpr const char* kProgramTitle = "Trevana-Pev-3";

// Runs the events that are waiting, then returns.
void yieldToEvents();

// The busy cursor over every window of the program for as long as it lives.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// An object that lives while `window` is shown: the program's hiding or
// closing of the window destroys it (soon after), as does the window's
// own end, so that a step waiting on it is dropped when the user leaves
// the window. Already on its way out when the window is hidden.
QObject* whileShown(QWidget& window);

// "MM-DD-YYYY" whatever the locale: 15 December 2026 gives "12-15-2026".
QString dateText(const QDate& date = QDate::currentDate());

// "Times New Roman" (Liberation Serif where it is not installed).
QFont timesFont(double points, bool bold = false, bool italic = false);
// A Japanese proportional Gothic font for Japanese texts.
QFont japaneseFont(double points, bool bold = false);

}  // namespace platform

/*
 * Provides the small desktop services: a busy-cursor guard, a one-shot event pump, a fixed
 * MM-DD-YYYY date text, font fallback lists, and a lifetime object per shown window. whileShown
 * hands out at most one live ShownLifetime child per window and finds it again by its object name.
 * That object filters the window's events and schedules its own deletion on the first hide the
 * program makes. If the window is not visible when the object is made, deletion is scheduled at
 * once.
 */
#include "platform/desktop.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace platform {

namespace {

class ShownLifetime : public QObject {
 public:
  static constexpr const char* kName = "whileShown";
  explicit ShownLifetime(QWidget& window) : QObject(&window) {
    setObjectName(QString::fromLatin1(kName));
    window.installEventFilter(this);
    // A window not yet shown, or already hidden, gets an object that is on its way out from the
    // start.
    if (!window.isVisible()) end();
  }
  bool ending() const { return ending_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A minimised window is still in use: only the program hides one.
    if (event->type() == QEvent::Hide && !event->spontaneous()) end();
    // The event is passed on, never swallowed, so the window still handles its own hide.
    return QObject::eventFilter(watched, event);
  }

 private:
  void end() {
    ending_ = true;
    // Deleted later, not at once, because this runs inside the window's event dispatch; ending_
    // marks it as gone until then.
    deleteLater();
  }
  bool ending_ = false;
};

}  // namespace

void yieldToEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

QObject* whileShown(QWidget& window) {
  // One a window at a time, however many steps wait on it.
  const QString name = QString::fromLatin1(ShownLifetime::kName);
  // Only direct children are searched, and one already ending is passed over, so a hide followed
  // by a show gets a fresh object.
  for (QObject* child : window.findChildren<QObject*>(name, Qt::FindDirectChildrenOnly))
    if (auto* lifetime = dynamic_cast<ShownLifetime*>(child); lifetime && !lifetime->ending())
      return lifetime;
  return new ShownLifetime(window);
}

QString dateText(const QDate& date) {
  // Built by hand so no locale setting can change the order or separator.
  return QStringLiteral("%1-%2-%3")
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QFont timesFont(double points, bool bold, bool italic) {
  QFont font;
  font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                    QStringLiteral("serif")});
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QFont japaneseFont(double points, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")});
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace platform

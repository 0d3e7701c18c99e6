#include "platform/desktop.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace platform {

void yieldToEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

BusyCursor::BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyCursor::~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }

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

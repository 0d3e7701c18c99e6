/*
 * Shows each message as a modal QMessageBox titled with the program name and a single OK button;
 * exec blocks until it is dismissed.
 */
#include "platform/message_box.h"

#include <QMessageBox>

#include "platform/desktop.h"

namespace platform {

void DialogMessages::exclamation(const QString& text) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kProgramTitle), text, QMessageBox::Ok);
  box.exec();
}

void DialogMessages::plain(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramTitle), text, QMessageBox::Ok);
  box.exec();
}

}  // namespace platform

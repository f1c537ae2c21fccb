#include "Message.h"

#include <QMessageBox>

void ShowMessageBox(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramName), text,
                  QMessageBox::Ok, owner);
  box.exec();
}

#include "Message.h"

#include <QMessageBox>

namespace dotaznik {

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString::fromLatin1(kProgramName), text,
                                           QMessageBox::Ok, owner);
  // An error text from the server is shown as sent, never read as markup.
  box->setTextFormat(Qt::PlainText);
  return box;
}

void ShowMessageBox(QWidget* owner, const QString& text) { MakeMessageBox(owner, text)->exec(); }

}  // namespace dotaznik

#include "shell/desktop/DigitsOnlyLineEdit.h"

#include <QApplication>
#include <QKeyEvent>

namespace trasomat {

namespace {

// A key that would type a character other than a digit; editing keys,
// shortcuts and digits type nothing else.
bool TypesNonDigit(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString text = event.text();
  if (text.isEmpty() || !text.at(0).isPrint()) return false;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return true;
  }
  return false;
}

}  // namespace

void DigitsOnlyLineEdit::keyPressEvent(QKeyEvent* event) {
  if (TypesNonDigit(*event)) {
    QApplication::beep();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace trasomat

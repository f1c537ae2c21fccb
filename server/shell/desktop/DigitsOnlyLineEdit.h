#pragma once

#include <QLineEdit>

namespace trasomat {

// A one-line edit that takes only digits from the keyboard. Pasted text is
// taken as it is: the text is checked when it is read.
class DigitsOnlyLineEdit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace trasomat

#pragma once
// A one-line edit with its caption label 3 pixels above it; the label follows
// the edit wherever it is placed.

#include <QLineEdit>

class QLabel;

namespace dotaznik {

class LabeledEdit : public QLineEdit {
 public:
  LabeledEdit(const QString& caption, QWidget* parent);

  QLabel* EditLabel;  // NOLINT(readability-identifier-naming): the label's name in the form

 protected:
  void moveEvent(QMoveEvent* event) override;
};

}  // namespace dotaznik

/*
 * Keeps a caption label, a sibling under the same parent, just above the edit whenever the edit
 * moves.
 */
#include "LabeledEdit.h"

#include <QLabel>

namespace dotaznik {

namespace {
constexpr int kLabelHeight = 13;
constexpr int kLabelSpacing = 3;
}  // namespace

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : QLineEdit(parent), EditLabel(new QLabel(caption, parent)) {
  EditLabel->setBuddy(this);
}

void LabeledEdit::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  // The label's top sits 13 + 3 = 16 pixels above the edit's top, as wide as its text.
  EditLabel->setGeometry(x(), y() - kLabelHeight - kLabelSpacing, EditLabel->sizeHint().width(), kLabelHeight);
}

}  // namespace dotaznik

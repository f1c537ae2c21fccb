#include "shell/desktop/LogView.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

namespace trasomat {

namespace {

// Marks the text of an error line: the mark goes with the text wherever
// lines are inserted above it.
constexpr int kErrorLine = QTextFormat::UserProperty;

}  // namespace

LogView::LogView(QWidget* parent, int lineCap) : QPlainTextEdit(parent), lineCap_(lineCap) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setUndoRedoEnabled(false);  // the log is never undone; a history would grow with it
}

void LogView::AddNewestLine(const QString& line, bool error) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::Start);
  QTextCharFormat format;
  if (error) {
    format.setForeground(Qt::red);
    format.setProperty(kErrorLine, true);
  }
  cursor.insertText(empty_ ? line : line + QChar(u'\n'), format);
  empty_ = false;
  DropOldestLines();
  verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void LogView::DropOldestLines() {
  if (document()->blockCount() <= lineCap_) return;
  // From the end of the last line that stays to the end of the text.
  QTextCursor cursor(document()->findBlockByNumber(lineCap_ - 1));
  cursor.movePosition(QTextCursor::EndOfBlock);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

QString LogView::ErrorTextAt(const QPoint& position) const {
  const QTextBlock block = cursorForPosition(position).block();
  const QTextBlock::iterator first = block.begin();
  return !first.atEnd() && first.fragment().charFormat().boolProperty(kErrorLine) ? block.text() : QString();
}

bool LogView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QPlainTextEdit::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = ErrorTextAt(help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), text, viewport());
  }
  return true;
}

}  // namespace trasomat

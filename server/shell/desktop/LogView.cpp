#include "shell/desktop/LogView.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

LogView::LogView(QWidget* parent, int lineCap) : QPlainTextEdit(parent), lineCap_(lineCap) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setUndoRedoEnabled(false);  // the log is never undone; a history would grow with it
}

void LogView::AddNewestLine(const QString& line) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::Start);
  cursor.insertText(empty_ ? line : line + QChar(u'\n'));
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

/*
 * Checks LogView. AddNewestLine puts text on top, and a line cap drops the oldest document lines.
 * Lines added as errors are red and give their whole text through ErrorTextAt at their on-screen
 * position. The view scrolls back to the top after each addition, and it is read-only with no undo
 * history.
 */
#include "shell/desktop/LogView.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

#include "QtTestApplication.h"

namespace trasomat {

namespace {

TEST(LogViewTest, KeepsTheNewestLinesUpToItsCap) {
  LogView view(nullptr, 5);
  for (int i = 1; i <= 8; ++i) view.AddNewestLine(QString::number(i));
  EXPECT_EQ(view.toPlainText(), u"8\n7\n6\n5\n4");

  // The cap counts document lines, not calls: 3 new lines plus 8 and 7 make 5, so 6, 5 and 4 are
  // dropped.
  view.AddNewestLine(u"a\nb\nc"_qs);  // one text of three lines takes three lines
  EXPECT_EQ(view.toPlainText(), u"a\nb\nc\n8\n7");
}

// Red, and the whole text as its tooltip, for each error line wherever it
// has moved to as newer lines came.
TEST(LogViewTest, ErrorLinesAreRedWithTheirWholeTextAtHand) {
  LogView view(nullptr);
  view.resize(100, 100);
  view.show();
  const QString error = u"CHYBA: "_qs + QString(200, u'x');
  view.AddNewestLine(u"plain"_qs);
  view.AddNewestLine(error, true);
  view.AddNewestLine(u"newest"_qs);
  // Returns the character format of the line's first fragment and the pixel centre of a cursor at
  // the line's start, the point ErrorTextAt is asked about.
  const auto lineAt = [&view](int number) {
    const QTextBlock block = view.document()->findBlockByNumber(number);
    return std::pair(block.begin().fragment().charFormat(), view.cursorRect(QTextCursor(block)).center());
  };
  const auto [errorFormat, errorPlace] = lineAt(1);
  EXPECT_EQ(errorFormat.foreground().color(), QColor(Qt::red));
  // The error text is 207 characters, far wider than the 100-pixel view, yet ErrorTextAt returns
  // all of it.
  EXPECT_EQ(view.ErrorTextAt(errorPlace), error);
  for (int other : {0, 2}) {
    const auto [format, place] = lineAt(other);
    EXPECT_NE(format.foreground().color(), QColor(Qt::red)) << other;
    EXPECT_EQ(view.ErrorTextAt(place), u"") << other;
  }
}

TEST(LogViewTest, FirstLineAloneHasNoLineEnd) {
  LogView view(nullptr);
  view.AddNewestLine(u"first"_qs);
  EXPECT_EQ(view.toPlainText(), u"first");
  // An empty text still takes a line of its own, which shows as a line end before "first".
  view.AddNewestLine(QString());
  EXPECT_EQ(view.toPlainText(), u"\nfirst");
}

TEST(LogViewTest, ShowsTheTopAfterEveryLine) {
  LogView view(nullptr);
  view.resize(300, 100);
  view.show();
  for (int i = 0; i < 200; ++i) view.AddNewestLine(QString::number(i));
  // The view is scrolled to the bottom first, so the test shows that the next line moves it back
  // to the top.
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  view.AddNewestLine(u"newest"_qs);
  EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

TEST(LogViewTest, IsReadOnlyWithoutUndoHistory) {
  LogView view(nullptr);
  view.AddNewestLine(u"x"_qs);
  EXPECT_TRUE(view.isReadOnly());
  EXPECT_FALSE(view.document()->isUndoAvailable());
}

}  // namespace

}  // namespace trasomat

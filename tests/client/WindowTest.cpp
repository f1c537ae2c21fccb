// The window itself: its opening state, the page buttons, the keys and how the
// controls follow a resized window.

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <vector>

#include "FakeServer.h"
#include "WindowFixture.h"

namespace dotaznik {

namespace {

using QueryWindowTest = WindowFixture;

// These are the defaults a user sees before touching anything; the time field starts empty rather
// than holding a default time.
TEST_F(QueryWindowTest, OpensOnTheServerPage) {
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Jízdní řády"));
  EXPECT_EQ(Page(), TForm1::kServerPage);
  EXPECT_FALSE(form_->ButtonZpet->isEnabled());
  EXPECT_TRUE(form_->ButtonDalsi->isEnabled());
  EXPECT_EQ(form_->focusWidget(), form_->ButtonDalsi);
  EXPECT_EQ(form_->LabeledEditServer->text(), QStringLiteral("localhost"));
  EXPECT_EQ(form_->LabeledEditPort->text(), QStringLiteral("80"));
  EXPECT_EQ(form_->EditPrestupu->text(), QStringLiteral("4"));
  EXPECT_EQ(form_->EditSpojeni->text(), QStringLiteral("5"));
  EXPECT_TRUE(form_->EditCas->text().isEmpty());
}

// UpdateButtons is called after each direct page change, so this checks that method's rule rather
// than the page-change path.
TEST_F(QueryWindowTest, ButtonsFollowThePage) {
  struct Expected {
    int page;
    bool back;
    bool next;
  };
  // Zpět is disabled only on the first page, and Další only on the last.
  for (const Expected& expected : {Expected{0, false, true}, Expected{1, true, true}, Expected{2, true, false}}) {
    form_->Notebook->setCurrentIndex(expected.page);
    form_->UpdateButtons();
    EXPECT_EQ(form_->ButtonZpet->isEnabled(), expected.back) << expected.page;
    EXPECT_EQ(form_->ButtonDalsi->isEnabled(), expected.next) << expected.page;
  }
}

// The test starts on the answer page with one tree row and one list item and goes back twice;
// going back must not clear either of them.
TEST_F(QueryWindowTest, BackGoesOnePageBackAndKeepsTheContents) {
  form_->Notebook->setCurrentIndex(TForm1::kAnswerPage);
  form_->UpdateButtons();
  form_->TreeView->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("A - B")}));
  form_->ComboBoxZ->addItem(QStringLiteral("A"));
  form_->ButtonZpet->click();
  EXPECT_EQ(Page(), TForm1::kQueryPage);
  form_->ButtonZpet->click();
  EXPECT_EQ(Page(), TForm1::kServerPage);
  EXPECT_FALSE(form_->ButtonZpet->isEnabled());
  EXPECT_EQ(form_->TreeView->topLevelItemCount(), 1);
  EXPECT_EQ(form_->ComboBoxZ->currentText(), QStringLiteral("A"));
}

// A sixth character is dropped, so "123456" becomes "12345".
TEST_F(QueryWindowTest, PortTakesAtMostFiveCharacters) {
  form_->LabeledEditPort->clear();
  form_->LabeledEditPort->insert(QStringLiteral("123456"));
  EXPECT_EQ(form_->LabeledEditPort->text(), QStringLiteral("12345"));
}

// Lists that cannot be edited allow only the listed stations to be chosen.
TEST_F(QueryWindowTest, StationListsAllowNoTyping) {
  for (const QComboBox* list : {form_->ComboBoxZ, form_->ComboBoxDo, form_->ComboBoxPres}) {
    EXPECT_FALSE(list->isEditable());
  }
}

TEST_F(QueryWindowTest, EscapeInAnyControlIsKonecAndClosesTheWindow) {
  form_->ComboBoxZ->addItems({QStringLiteral("A"), QStringLiteral("B")});
  const struct {
    int page;
    QWidget* control;
  } cases[] = {
      {TForm1::kServerPage, form_->ButtonDalsi}, {TForm1::kServerPage, form_->LabeledEditServer},
      {TForm1::kQueryPage, form_->ComboBoxZ},    {TForm1::kQueryPage, form_->EditCas},
      {TForm1::kAnswerPage, form_->TreeView},
  };
  for (const auto& c : cases) {
    form_->Notebook->setCurrentIndex(c.page);
    // Each case reopens the window, because the case before it closed it.
    form_->show();
    c.control->setFocus();
    QTest::keyClick(c.control, Qt::Key_Escape);
    EXPECT_FALSE(form_->isVisible()) << c.control->metaObject()->className();
  }
}

// Enter in a control of the first two pages presses "Další   >" once; a
// focused button is pressed itself; on the last page Enter does nothing.
TEST_F(QueryWindowTest, EnterIsDalsiOnTheFirstTwoPages) {
  // The fake server answers both paths, so the station download and every search succeed.
  trasomat::FakeServer server(
      trasomat::AnswerByPath({{"/SeznamStanic", kStationList}, {"/NajdiSpojeni", kOneJourney}}));
  PointAt(server.GetPort());
  form_->show();
  // This first press moves to the query page and loads the station lists; each case below then
  // sets its own page.
  PressDalsi();  // the station lists, for the searches below
  const struct {
    int page;
    QWidget* control;
    Qt::Key key;
    int pageAfter;
  } cases[] = {
      {TForm1::kServerPage, form_->LabeledEditServer, Qt::Key_Return, TForm1::kQueryPage},
      {TForm1::kServerPage, form_->LabeledEditPort, Qt::Key_Enter, TForm1::kQueryPage},
      {TForm1::kServerPage, form_->ButtonDalsi, Qt::Key_Return, TForm1::kQueryPage},
      {TForm1::kQueryPage, form_->ComboBoxZ, Qt::Key_Return, TForm1::kAnswerPage},
      {TForm1::kQueryPage, form_->ComboBoxPres, Qt::Key_Enter, TForm1::kAnswerPage},
      {TForm1::kQueryPage, form_->EditCas, Qt::Key_Return, TForm1::kAnswerPage},
      {TForm1::kQueryPage, form_->EditSpojeni, Qt::Key_Return, TForm1::kAnswerPage},
      {TForm1::kQueryPage, form_->ButtonZpet, Qt::Key_Return, TForm1::kServerPage},
      {TForm1::kAnswerPage, form_->TreeView, Qt::Key_Return, TForm1::kAnswerPage},
  };
  // This holds the request count before each key. A key that moves exactly one page forward must
  // add one request, while any other key adds none. For example, Return in ComboBoxZ goes from the
  // query page to the answer page and expects one more request. Return on the focused Zpět goes
  // back and expects no new request.
  std::size_t fetches = server.GetRequestLines().size();
  for (const auto& c : cases) {
    form_->Notebook->setCurrentIndex(c.page);
    form_->UpdateButtons();
    c.control->setFocus();
    // Enter of the keypad comes with its modifier.
    QTest::keyClick(c.control, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // The expectation is computed from the previous count before fetches is updated for the next
    // case.
    const std::size_t fetchesExpected = fetches + (c.pageAfter == c.page + 1 ? 1 : 0);
    fetches = server.GetRequestLines().size();
    EXPECT_EQ(Page(), c.pageAfter) << c.control->metaObject()->className() << " on page " << c.page;
    EXPECT_EQ(fetches, fetchesExpected) << c.control->metaObject()->className() << " on page " << c.page;
  }
  // An empty message list means no download failed along the way.
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QStringLiteral("; ")).toStdString();
}

// Escape in an open popup must close only that popup; the window stays open and the chosen item
// stays selected.
TEST_F(QueryWindowTest, EscapeInAnOpenListClosesOnlyTheList) {
  form_->Notebook->setCurrentIndex(TForm1::kQueryPage);
  form_->show();
  // A window-wide shortcut would take the key only from the active window.
  QApplication::setActiveWindow(form_.get());
  for (QComboBox* list : {form_->ComboBoxZ, form_->ComboBoxDo, form_->ComboBoxPres}) {
    list->addItems({QStringLiteral("A"), QStringLiteral("B")});
    list->setCurrentIndex(1);
    list->showPopup();
    // The popup is its own top-level window holding the list view, so the key is sent to it rather
    // than to the combo box.
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(popup->isVisible());
    // As the desktop delivers it: to the popup's own window.
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(form_->isVisible());
    // Index 1 was chosen before opening, so an unchanged index shows that Escape did not change
    // the selection.
    EXPECT_EQ(list->currentIndex(), 1);
  }
}

// Tab runs through the visible page's controls and then "<  Zpět", "Další   >"
// and "Konec", skipping a disabled button, and round again.
TEST_F(QueryWindowTest, TabRunsThroughThePageAndThenTheButtonsInReadingOrder) {
  // Tab is pressed round.size()+1 times, and the focus is recorded before each press, so the last
  // record must be the first widget again. On the server page that gives five records, ending on
  // ButtonDalsi. Zpět is missing on the server page because it is disabled there, and Další is
  // missing on the answer page for the same reason.
  const struct {
    int page;
    std::vector<QWidget*> round;  // from the first button that takes the focus
  } cases[] = {
      {TForm1::kServerPage, {form_->ButtonDalsi, form_->ButtonKonec, form_->LabeledEditServer, form_->LabeledEditPort}},
      {TForm1::kQueryPage,
       {form_->ButtonZpet, form_->ButtonDalsi, form_->ButtonKonec, form_->ComboBoxZ, form_->ComboBoxDo,
        form_->ComboBoxPres, form_->EditCas, form_->EditPrestupu, form_->EditSpojeni}},
      {TForm1::kAnswerPage, {form_->ButtonZpet, form_->ButtonKonec, form_->TreeView}},
  };
  form_->show();
  for (const auto& c : cases) {
    form_->Notebook->setCurrentIndex(c.page);
    form_->UpdateButtons();
    c.round.front()->setFocus();
    std::vector<QWidget*> visited;
    for (std::size_t step = 0; step <= c.round.size(); ++step) {
      visited.push_back(form_->focusWidget());
      QTest::keyClick(form_->focusWidget(), Qt::Key_Tab);
    }
    std::vector<QWidget*> expected = c.round;
    expected.push_back(c.round.front());
    EXPECT_EQ(visited, expected) << "page " << c.page;
  }
}

TEST_F(QueryWindowTest, ControlsKeepTheirDistanceToTheAnchoredEdges) {
  form_->Notebook->setCurrentIndex(TForm1::kQueryPage);
  form_->show();
  QCoreApplication::processEvents();
  // Controls sit inside nested widgets, so their rectangles are mapped into form coordinates
  // before they are compared.
  const auto placeIn = [&](const QWidget* control) {
    return QRect(control->mapTo(form_.get(), QPoint(0, 0)), control->size());
  };
  const QRect konec = placeIn(form_->ButtonKonec);
  const QRect list = placeIn(form_->ComboBoxZ);
  const QRect count = placeIn(form_->EditSpojeni);
  const QRect time = placeIn(form_->EditCas);

  // Growing the window by 100×50 moves Konec with the bottom-right corner and widens ComboBoxZ by
  // 100. EditSpojeni moves 100 to the right, and EditCas keeps its exact place.
  form_->resize(form_->size() + QSize(100, 50));
  // Pending events are processed so the resize is applied before anything is measured.
  QCoreApplication::processEvents();
  EXPECT_EQ(placeIn(form_->ButtonKonec), konec.translated(100, 50));
  EXPECT_EQ(placeIn(form_->ComboBoxZ), list.adjusted(0, 0, 100, 0));
  EXPECT_EQ(placeIn(form_->EditSpojeni), count.translated(100, 0));
  EXPECT_EQ(placeIn(form_->EditCas), time);
}

TEST_F(QueryWindowTest, ControlsStandWhereTheWindowWasDrawn) {
  form_->show();
  QCoreApplication::processEvents();
  // These are the exact pixel positions: a 655×397 window, Další at (490, 369) with a size of
  // 75×25, and the notebook filling the top 360 rows.
  EXPECT_EQ(form_->size(), QSize(655, 397));
  EXPECT_EQ(QRect(form_->ButtonDalsi->mapTo(form_.get(), QPoint(0, 0)), form_->ButtonDalsi->size()),
            QRect(490, 369, 75, 25));
  EXPECT_EQ(form_->Notebook->geometry(), QRect(0, 0, 655, 360));
  // QRect::bottom is the last row the label covers, so +1 gives the row below it, and a 3-pixel
  // gap follows. With a label bottom of 20, the edit must start at y 24.
  EXPECT_EQ(form_->LabeledEditPort->EditLabel->geometry().bottom() + 1 + 3, form_->LabeledEditPort->y());
}

TEST_F(QueryWindowTest, EveryLabelShowsItsWholeText) {
  form_->show();
  // Each page is made current in turn and its events are processed, so its labels have their real
  // sizes before they are checked.
  for (int page = TForm1::kServerPage; page <= TForm1::kAnswerPage; ++page) {
    form_->Notebook->setCurrentIndex(page);
    QCoreApplication::processEvents();
    for (const QLabel* label : form_->Notebook->currentWidget()->findChildren<QLabel*>()) {
      const std::string text = label->text().left(20).toStdString();
      // A wrapping label needs its wrapped height at the current width to fit its height; any
      // other label needs its preferred width to fit its width. The first 20 characters of the
      // text identify a failing label.
      if (label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << text;
      } else {
        EXPECT_LE(label->sizeHint().width(), label->width()) << text;
      }
    }
  }
}

TEST_F(QueryWindowTest, ControlsUseTheWindowsElevenPixelFont) {
  // Four sample controls of different kinds must use an 11-pixel font; LabelPrani is the smaller,
  // italic exception.
  for (const QWidget* control : {static_cast<QWidget*>(form_->Label1), static_cast<QWidget*>(form_->ComboBoxZ),
                                 static_cast<QWidget*>(form_->TreeView), static_cast<QWidget*>(form_->ButtonDalsi)}) {
    EXPECT_EQ(control->font().pixelSize(), 11);
  }
  EXPECT_TRUE(form_->LabelKecy->font().bold());
  EXPECT_TRUE(form_->LabelPrani->font().italic());
  EXPECT_EQ(form_->LabelPrani->font().pixelSize(), 9);
}

}  // namespace

}  // namespace dotaznik

// The tree of journeys built from fixed answer documents.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "ClientTestSupport.h"
#include "TForm1.h"

namespace dotaznik {

namespace {

// The text the tree puts in a time column when the stop has no such attribute, as the expected
// lines show.
const QString kNoTime(9, u' ');

// No server is involved: each test hands a fixed document straight to ShowJourneys. Only the start
// and destination lists get an item each, so the top node can name the route.
class JourneyTreeTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    // The window reports problems through this callback, which collects them in messages_ so tests
    // can count them.
    form_ = std::make_unique<TForm1>([this](const QString& text) { messages_.append(text); });
    form_->ComboBoxZ->addItem(QStringLiteral("Plzen hl.n."));
    form_->ComboBoxDo->addItem(QStringLiteral("Praha hl.n."));
  }

  // Shows the answer and returns the tree, one line per node, indented by two
  // blanks per level.
  QStringList Show(const QString& answer) {
    QDomDocument document;
    // A parse failure is reported, but ShowJourneys still runs on whatever the document holds.
    EXPECT_TRUE(document.setContent(answer));
    form_->ShowJourneys(document.documentElement());
    QStringList lines;
    for (int i = 0; i < form_->TreeView->topLevelItemCount(); ++i) {
      AppendNode(form_->TreeView->topLevelItem(i), 0, lines);
    }
    return lines;
  }

  static void AppendNode(const QTreeWidgetItem* node, int depth, QStringList& lines) {
    // Two blanks per level: the top node at 0, journeys at 2, rides at 4, and stops and notes at
    // 6, as in the expected lists.
    lines.append(QString(2 * depth, u' ') + node->text(0));
    for (int i = 0; i < node->childCount(); ++i) {
      AppendNode(node->child(i), depth + 1, lines);
    }
  }

  QStringList messages_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(JourneyTreeTest, JourneyOfOneRideWithNote) {
  const QStringList tree =
      Show(QStringLiteral("<Spojeni>\r\n  <Spoj>\r\n    <Linka cislo=\"Os 7401\">\r\n"
                          "      <Stanice odjezd=\"04:32\">Plzen hl.n.</Stanice>\r\n"
                          "      <Stanice prijezd=\"04:41\" odjezd=\"04:42\">Ejpovice</Stanice>\r\n"
                          "      <Stanice prijezd=\"06:38\">Praha hl.n.</Stanice>\r\n"
                          "      <Poznamka>Jede v pracovní dny.</Poznamka>\r\n"
                          "    </Linka>\r\n  </Spoj>\r\n</Spojeni>"));
  // One ride makes the journey "bez přestupů". Its times are the first departure, 04:32, and the
  // last arrival, 06:38. The ride line names the train and its first and last stop. Each stop line
  // shows arrival and then departure, and the note follows as "Pozn:".
  const QStringList expected = {
      QStringLiteral("Plzen hl.n. - Praha hl.n."),
      QStringLiteral("  Odjezd: 04:32  Příjezd: 06:38   bez přestupů"),
      QStringLiteral("    Vlak Os 7401    Plzen hl.n. - Praha hl.n."),
      QStringLiteral("      ") + kNoTime + QStringLiteral("   04:32      Plzen hl.n."),
      QStringLiteral("      04:41   04:42      Ejpovice"),
      QStringLiteral("      06:38   ") + kNoTime + QStringLiteral("      Praha hl.n."),
      QStringLiteral("      Pozn: Jede v pracovní dny."),
  };
  EXPECT_EQ(tree, expected);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(JourneyTreeTest, JourneysOfThreeRidesAndOfOne) {
  // The boarding stops carry their arrival too: the journey still departs at
  // the first departure and arrives at the last arrival met.
  const QStringList tree =
      Show(QStringLiteral("<Spojeni>"
                          "<Spoj>"
                          "<Linka cislo=\"R 1\"><Stanice prijezd=\"07:58\" odjezd=\"08:00\">A</Stanice>"
                          "<Stanice prijezd=\"08:20\" odjezd=\"08:21\">B</Stanice></Linka>"
                          "<Linka cislo=\"2\"><Stanice prijezd=\"08:25\" odjezd=\"08:30\">B</Stanice>"
                          "<Stanice prijezd=\"08:40\" odjezd=\"08:41\">C</Stanice></Linka>"
                          "<Linka cislo=\"3\"><Stanice odjezd=\"08:50\">C</Stanice>"
                          "<Stanice prijezd=\"09:10\" odjezd=\"09:11\">X</Stanice>"
                          "<Stanice prijezd=\"09:30\">D</Stanice></Linka>"
                          "</Spoj>"
                          "<Spoj><Linka cislo=\"4\"><Stanice odjezd=\"08:10\">A</Stanice>"
                          "<Stanice prijezd=\"09:45\">D</Stanice></Linka></Spoj>"
                          "</Spojeni>"));
  // The journey lines are the ones with exactly two leading blanks. Three rides give "Přestupů:
  // 2"; a single ride gives "bez přestupů".
  const QStringList journeys = tree.filter(QRegularExpression(QStringLiteral("^  \\S")));
  EXPECT_EQ(journeys, (QStringList{QStringLiteral("  Odjezd: 08:00  Příjezd: 09:30   Přestupů: 2"),
                                   QStringLiteral("  Odjezd: 08:10  Příjezd: 09:45   bez přestupů")}));
  // The ride lines are the ones with four leading blanks. Each names its own first and last stop,
  // so the three-ride journey shows A - B, B - C and C - D.
  const QStringList rides = tree.filter(QRegularExpression(QStringLiteral("^    \\S")));
  EXPECT_EQ(rides, (QStringList{QStringLiteral("    Vlak R 1    A - B"), QStringLiteral("    Vlak 2    B - C"),
                                QStringLiteral("    Vlak 3    C - D"), QStringLiteral("    Vlak 4    A - D")}));
}

TEST_F(JourneyTreeTest, MissingTimesLeaveNineBlanks) {
  // The first stop has no departure, so the journey shows "Odjezd: ?". The arrival 24:30 is shown
  // just as the document gives it.
  const QStringList tree =
      Show(QStringLiteral("<Spojeni><Spoj><Linka cislo=\"9\">"
                          "<Stanice>Bez casu</Stanice>"
                          "<Stanice prijezd=\"24:30\">Pozdě</Stanice>"
                          "</Linka></Spoj></Spojeni>"));
  const QStringList expected = {
      QStringLiteral("Plzen hl.n. - Praha hl.n."),
      QStringLiteral("  Odjezd: ?  Příjezd: 24:30   bez přestupů"),
      QStringLiteral("    Vlak 9    Bez casu - Pozdě"),
      QStringLiteral("      ") + kNoTime + QStringLiteral("   ") + kNoTime + QStringLiteral("      Bez casu"),
      QStringLiteral("      24:30   ") + kNoTime + QStringLiteral("      Pozdě"),
  };
  EXPECT_EQ(tree, expected);
}

TEST_F(JourneyTreeTest, NoJourneyFound) {
  // A Spojeni with no Spoj still gets the top node, with one child saying no journey was found.
  EXPECT_EQ(Show(QStringLiteral("<Spojeni>\r\n</Spojeni>")),
            (QStringList{QStringLiteral("Plzen hl.n. - Praha hl.n."), QStringLiteral("  Spojení nebylo nalezeno")}));
}

TEST_F(JourneyTreeTest, UnknownItemOfARideIsReportedOnceEachAndTheTreeIsBuiltOn) {
  // Both unknown elements give one message each. The two stops are still shown: 5 lines are top,
  // journey, ride, A and B.
  const QStringList tree =
      Show(QStringLiteral("<Spojeni><Spoj><Linka cislo=\"5\">"
                          "<Stanice odjezd=\"10:00\">A</Stanice><Zastavka/>"
                          "<Stanice prijezd=\"10:30\">B</Stanice><Jine>x</Jine>"
                          "</Linka></Spoj></Spojeni>"));
  EXPECT_EQ(messages_, (QStringList{QStringLiteral("Cbybny format spojeni"), QStringLiteral("Cbybny format spojeni")}));
  EXPECT_EQ(tree.size(), 5);
  EXPECT_EQ(tree[1], QStringLiteral("  Odjezd: 10:00  Příjezd: 10:30   bez přestupů"));
}

TEST_F(JourneyTreeTest, ShowsTheJourneysButNotTheirRides) {
  Show(
      QStringLiteral("<Spojeni><Spoj><Linka cislo=\"1\"><Stanice odjezd=\"10:00\">A</Stanice>"
                     "</Linka></Spoj><Spoj><Linka cislo=\"2\"><Stanice odjezd=\"11:00\">A</Stanice>"
                     "</Linka></Spoj></Spojeni>"));
  const QTreeWidgetItem* top = form_->TreeView->topLevelItem(0);
  // Only the top node starts expanded. The journeys stay collapsed, so their rides are hidden
  // until opened.
  EXPECT_TRUE(top->isExpanded());
  ASSERT_EQ(top->childCount(), 2);
  EXPECT_FALSE(top->child(0)->isExpanded());
  EXPECT_FALSE(top->child(1)->isExpanded());
}

// A node wider than the page is scrolled to, not cut off.
TEST_F(JourneyTreeTest, EveryNodeShowsItsWholeText) {
  // The window is shown on the answer page, and pending events are processed, so visualRect
  // reflects a real layout.
  form_->Notebook->setCurrentIndex(TForm1::kAnswerPage);
  form_->show();
  Show(QStringLiteral("<Spojeni><Spoj><Linka cislo=\"1\"><Stanice odjezd=\"10:00\">A</Stanice>"
                      "<Poznamka>") +
       QStringLiteral("Nejede 24. a 31. prosince. ").repeated(8) +
       QStringLiteral("</Poznamka></Linka></Spoj></Spojeni>"));
  form_->TreeView->expandAll();
  QCoreApplication::processEvents();
  for (QTreeWidgetItemIterator node(form_->TreeView); *node != nullptr; ++node) {
    const QModelIndex index = form_->TreeView->indexFromItem(*node);
    // Each node's wanted width must fit inside the width it is actually given. A long note would
    // fail this if the column cut its text.
    EXPECT_LE(form_->TreeView->sizeHintForIndex(index).width(), form_->TreeView->visualRect(index).width())
        << (*node)->text(0).left(20).toStdString();
  }
}

TEST_F(JourneyTreeTest, ANewAnswerReplacesTheWholeTree) {
  Show(
      QStringLiteral("<Spojeni><Spoj><Linka cislo=\"1\"><Stanice odjezd=\"10:00\">A</Stanice>"
                     "</Linka></Spoj></Spojeni>"));
  // The second answer yields just the top node and its "not found" child. There is still one top
  // item, so the first tree was removed rather than appended to.
  EXPECT_EQ(Show(QStringLiteral("<Spojeni/>")).size(), 2);
  EXPECT_EQ(form_->TreeView->topLevelItemCount(), 1);
}

}  // namespace

}  // namespace dotaznik

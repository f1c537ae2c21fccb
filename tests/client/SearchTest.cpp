// "Další   >" on the "Dotaz" page: the search request and the answer page.

#include <QLineEdit>
#include <QRegularExpression>

#include "FakeServer.h"
#include "WindowFixture.h"

namespace dotaznik {

namespace {

class WindowSearchTest : public WindowFixture {
 protected:
  // Fetches the station list from the server and returns the request line of
  // the search that follows.
  std::string Search(trasomat::FakeServer& server) {
    PointAt(server.GetPort());
    PressDalsi();
    EXPECT_EQ(Page(), TForm1::kQueryPage);
    prepareQuery_();
    PressDalsi();
    const std::vector<std::string> lines = server.GetRequestLines();
    return lines.size() == 2 ? lines[1] : "(no search sent)";
  }

  // Set by a test to change the "Dotaz" page before the search.
  std::function<void()> prepareQuery_ = [] {};
};

TEST_F(WindowSearchTest, TheWindowsDefaultsAskWithoutTimeAndVia) {
  trasomat::FakeServer server(
      trasomat::AnswerByPath({{"/SeznamStanic", kStationList}, {"/NajdiSpojeni", kOneJourney}}));
  // The start is sent as "PLZEN HL.N." because the fake station list spells it that way and
  // preselection ignores case. The empty time and the default via give no pieces.
  EXPECT_EQ(Search(server), "GET /NajdiSpojeni?odkud=PLZEN+HL.N.&kam=Praha+hl.n.&prestupy=4&spojeni=5& HTTP/1.1");
}

TEST_F(WindowSearchTest, TimeAndViaGoAsWindows1250WithBlanksAsPlus) {
  trasomat::FakeServer server(
      trasomat::AnswerByPath({{"/SeznamStanic", kStationList}, {"/NajdiSpojeni", kOneJourney}}));
  // Index 0 is Beroun. Via index 2 is Králův Dvůr because index 0 of the via list is the "not
  // given" entry. The text "x" is sent without any check, and the cleared connection count is left
  // out.
  prepareQuery_ = [this] {
    form_->ComboBoxZ->setCurrentIndex(0);
    form_->ComboBoxPres->setCurrentIndex(2);  // Králův Dvůr
    form_->EditCas->setText(QStringLiteral("7 30"));
    form_->EditPrestupu->setText(QStringLiteral("x"));
    form_->EditSpojeni->clear();
  };
  EXPECT_EQ(Search(server),
            "GET /NajdiSpojeni?odkud=Beroun&kam=Praha+hl.n.&odjezd=7+30&prestupy=x&"
            "pres=Kr\xE1l\xF9v+Dv\xF9r& HTTP/1.1");
}

TEST_F(WindowSearchTest, AnEmptyStartIsLeftOutAndTheServerDecides) {
  trasomat::FakeServer server(trasomat::AnswerByPath(
      {{"/SeznamStanic", kStationList}, {"/NajdiSpojeni", "<Chyba>Chybi parametr odkud v /NajdiSpojeni!</Chyba>"}}));
  // Index -1 empties the start. The request goes out without odkud, and the server's refusal comes
  // back as the message.
  prepareQuery_ = [this] { form_->ComboBoxZ->setCurrentIndex(-1); };
  EXPECT_EQ(Search(server), "GET /NajdiSpojeni?kam=Praha+hl.n.&prestupy=4&spojeni=5& HTTP/1.1");
  EXPECT_EQ(messages_, QStringList{QStringLiteral("Chyba: Chybi parametr odkud v /NajdiSpojeni!")});
}

TEST_F(WindowSearchTest, EqualStartAndDestinationSendNothing) {
  trasomat::FakeServer server(
      trasomat::AnswerByPath({{"/SeznamStanic", kStationList}, {"/NajdiSpojeni", kOneJourney}}));
  // The check for equal stations happens before any request, so the server sees only the
  // station-list request.
  prepareQuery_ = [this] { form_->ComboBoxDo->setCurrentIndex(form_->ComboBoxZ->currentIndex()); };
  EXPECT_EQ(Search(server), "(no search sent)");
  EXPECT_EQ(messages_, QStringList{QStringLiteral("Počáteční a cílová stanice nesmí být shodná")});
  EXPECT_EQ(Page(), TForm1::kQueryPage);
}

TEST_F(WindowSearchTest, TwoEmptyStationsCountAsEqual) {
  trasomat::FakeServer server(
      trasomat::AnswerByPath({{"/SeznamStanic", "<SeznamStanic>\r\n  <Stanice>Beroun</Stanice>\r\n</SeznamStanic>"},
                              {"/NajdiSpojeni", kOneJourney}}));
  EXPECT_EQ(Search(server), "(no search sent)");
  EXPECT_EQ(messages_, QStringList{QStringLiteral("Počáteční a cílová stanice nesmí být shodná")});
}

TEST_F(WindowSearchTest, TheAnswerPageShowsTheTreeAndTheSearchTime) {
  trasomat::FakeServer server(
      trasomat::AnswerByPath({{"/SeznamStanic", kStationList}, {"/NajdiSpojeni", kOneJourney}}));
  Search(server);
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_EQ(Page(), TForm1::kAnswerPage);
  // On the answer page only ButtonZpet works, because there is nothing further to go to.
  EXPECT_TRUE(form_->ButtonZpet->isEnabled());
  EXPECT_FALSE(form_->ButtonDalsi->isEnabled());
  ASSERT_EQ(form_->TreeView->topLevelItemCount(), 1);
  const QTreeWidgetItem* top = form_->TreeView->topLevelItem(0);
  // The top line is start, " - ", destination, five blanks, and the search time in milliseconds in
  // parentheses.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^PLZEN HL\\.N\\. - Praha hl\\.n\\.     \\(Hledáno \\d+ms\\)$"))
                  .match(top->text(0))
                  .hasMatch())
      << top->text(0).toStdString();
  ASSERT_EQ(top->childCount(), 1);
  EXPECT_EQ(top->child(0)->text(0), QStringLiteral("Odjezd: 06:40  Příjezd: 08:20   bez přestupů"));
}

TEST_F(WindowSearchTest, AnAnswerWithoutJourneysSaysSo) {
  trasomat::FakeServer server(
      trasomat::AnswerByPath({{"/SeznamStanic", kStationList}, {"/NajdiSpojeni", "<Spojeni>\r\n</Spojeni>"}}));
  Search(server);
  EXPECT_EQ(Page(), TForm1::kAnswerPage);
  const QTreeWidgetItem* top = form_->TreeView->topLevelItem(0);
  EXPECT_TRUE(top->text(0).contains(QStringLiteral("(Hledáno ")));
  ASSERT_EQ(top->childCount(), 1);
  // An answer with no journeys still switches to the answer page and shows a single "not found"
  // child.
  EXPECT_EQ(top->child(0)->text(0), QStringLiteral("Spojení nebylo nalezeno"));
}

}  // namespace

}  // namespace dotaznik

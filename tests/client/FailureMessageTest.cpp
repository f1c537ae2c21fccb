// Every failure shows one message and leaves the window on its page.

#include <QMessageBox>

#include "FakeServer.h"
#include "LoopbackClient.h"
#include "Message.h"
#include "WindowFixture.h"

namespace dotaznik {

namespace {

// The two fixed texts the window shows when an answer cannot be used: the first for the station
// list, the second for a search.
const QString kNoStationList = QStringLiteral("Nepodařilo se načíst seznam stanic ze serveru");
const QString kNoJourneys = QStringLiteral("Nepodařilo se zjistit spojeni ze serveru");

// One station-list case. what labels the case, and answer is the body the fake server sends for
// /SeznamStanic.
struct StationListFailure {
  const char* what;
  std::string answer;
};

// The case's label names the test in CTest.
void PrintTo(const StationListFailure& failure, std::ostream* out) { *out << failure.what; }

class WindowStationListFailureTest : public WindowFixture, public testing::WithParamInterface<StationListFailure> {};

TEST_P(WindowStationListFailureTest, StaysOnTheServerPage) {
  // Only /SeznamStanic is answered with the case's body. The station-list failure text is expected
  // even for an error document, whose own text is not shown.
  trasomat::FakeServer server(trasomat::AnswerByPath({{"/SeznamStanic", GetParam().answer}}));
  PointAt(server.GetPort());
  PressDalsi();
  EXPECT_EQ(messages_, QStringList{kNoStationList}) << GetParam().what;
  EXPECT_EQ(Page(), TForm1::kServerPage);
  // A failed fetch leaves the start list empty rather than partly filled.
  EXPECT_EQ(form_->ComboBoxZ->count(), 0);
}

// Four unusable bodies: an error document, text that is not XML, a document with another root, and
// an empty body. Each one must give exactly one message.
INSTANTIATE_TEST_SUITE_P(Answers, WindowStationListFailureTest,
                         testing::Values(StationListFailure{"error_document", "<Chyba>Nepodporovana cesta</Chyba>"},
                                         StationListFailure{"no_xml", "<html><body>Hello</body>"},
                                         StationListFailure{"other_root", "<Spojeni>\r\n</Spojeni>"},
                                         StationListFailure{"empty_body", ""}));

using WindowFailureMessageTest = WindowFixture;

TEST_F(WindowFailureMessageTest, NoServerForTheStationList) {
  // The port comes from UnusedLoopbackPort, so the station-list request finds no server to answer
  // it.
  PointAt(trasomat::UnusedLoopbackPort());
  PressDalsi();
  EXPECT_EQ(messages_, QStringList{kNoStationList});
  EXPECT_EQ(Page(), TForm1::kServerPage);
}

struct SearchFailure {
  const char* what;
  std::string answer;  // empty: the server is gone
  QString message;
};

void PrintTo(const SearchFailure& failure, std::ostream* out) { *out << failure.what; }

class WindowSearchFailureTest : public WindowFixture, public testing::WithParamInterface<SearchFailure> {};

// A search that worked first, then one that fails: the window stays on the
// "Dotaz" page and keeps the tree of the search before.
TEST_P(WindowSearchFailureTest, StaysOnTheQueryPageAndKeepsTheTree) {
  // The good server answers both paths. Two presses fetch the list and then run one search, which
  // leaves a tree whose top line is remembered.
  trasomat::FakeServer good(trasomat::AnswerByPath({{"/SeznamStanic", kStationList}, {"/NajdiSpojeni", kOneJourney}}));
  PointAt(good.GetPort());
  PressDalsi();
  PressDalsi();
  ASSERT_EQ(Page(), TForm1::kAnswerPage);
  const QString tree = form_->TreeView->topLevelItem(0)->text(0);
  // ButtonZpet takes the window back from the answer page so that a second search can be started.
  form_->ButtonZpet->click();

  // failing is declared outside the branch so its server stays alive until after the search. An
  // empty answer means no server is started at all.
  std::unique_ptr<trasomat::FakeServer> failing;
  if (GetParam().answer.empty()) {
    PointAt(trasomat::UnusedLoopbackPort());
  } else {
    failing = std::make_unique<trasomat::FakeServer>(trasomat::AnswerByPath({{"/NajdiSpojeni", GetParam().answer}}));
    PointAt(failing->GetPort());
  }
  PressDalsi();
  EXPECT_EQ(messages_, QStringList{GetParam().message}) << GetParam().what;
  EXPECT_EQ(Page(), TForm1::kQueryPage);
  EXPECT_EQ(form_->TreeView->topLevelItem(0)->text(0), tree);
}

// With no server the text is "Server neodpovedel". An error document has its own text shown after
// "Chyba: ", unlike in the station-list cases. A body that is not XML or has another root gives
// kNoJourneys.
INSTANTIATE_TEST_SUITE_P(
    Answers, WindowSearchFailureTest,
    testing::Values(SearchFailure{"no_server", "", QStringLiteral("Server neodpovedel")},
                    SearchFailure{"error_document",
                                  "<Chyba>Parametr kam \"Kr\xE1l\xF9v\" neodpovida zadne stanici!</Chyba>",
                                  QStringLiteral("Chyba: Parametr kam \"Králův\" neodpovida zadne stanici!")},
                    SearchFailure{"no_xml", "<Spojeni><Spoj>", kNoJourneys},
                    SearchFailure{"other_root", "<SeznamStanic>\r\n</SeznamStanic>", kNoJourneys}));

// A server may put anything into its error text, markup included: the box
// shows it as it stands.
TEST(FailureMessageBoxTest, ShowsTheTextAsItStandsUnderTheProgramsName) {
  // A QApplication must exist before any widget, the message box included, is created.
  EnsureApplication();
  const QString text = QStringLiteral("Chyba: Stanice \"<b>A</b>\" neexistuje");
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(nullptr, text);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Dotaznik"));
  EXPECT_EQ(box->text(), text);
  // Plain text format makes the markup in the server's text show as literal characters instead of
  // being rendered.
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
}

}  // namespace

}  // namespace dotaznik

// "Další   >" on the "Server" page: the station list fills the three lists.

#include "FakeServer.h"
#include "WindowFixture.h"

namespace dotaznik {

namespace {

// Returns every item text of the list in order, whichever item is selected.
QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) {
    items.append(list->itemText(i));
  }
  return items;
}

// The first item of the via list, the one meaning no via station is given.
const QString kNoVia = QStringLiteral("--- přes není zadáno ---");

class WindowStationListTest : public WindowFixture {
 protected:
  // The items in the order the fake list sends them. Plzen is upper case here so the case-ignoring
  // preselection is exercised.
  const QStringList stations_ = {QStringLiteral("Beroun"), QStringLiteral("Králův Dvůr"), QStringLiteral("PLZEN HL.N."),
                                 QStringLiteral("Praha hl.n.")};
};

TEST_F(WindowStationListTest, FillsTheListsAndPreselectsPlzenAndPraha) {
  trasomat::FakeServer server(trasomat::AnswerByPath({{"/SeznamStanic", kStationList}}));
  PointAt(server.GetPort());
  PressDalsi();

  EXPECT_TRUE(messages_.isEmpty());
  // Exactly one request is made, for the station list with no query part.
  EXPECT_EQ(server.GetRequestLines(), std::vector<std::string>{"GET /SeznamStanic HTTP/1.1"});
  EXPECT_EQ(Page(), TForm1::kQueryPage);
  EXPECT_TRUE(form_->ButtonZpet->isEnabled());
  EXPECT_TRUE(form_->ButtonDalsi->isEnabled());
  EXPECT_EQ(Items(form_->ComboBoxZ), stations_);
  EXPECT_EQ(Items(form_->ComboBoxDo), stations_);
  EXPECT_EQ(Items(form_->ComboBoxPres), QStringList{kNoVia} + stations_);
  EXPECT_EQ(form_->ComboBoxZ->currentText(), QStringLiteral("PLZEN HL.N."));  // case ignored
  EXPECT_EQ(form_->ComboBoxDo->currentText(), QStringLiteral("Praha hl.n."));
  EXPECT_EQ(form_->ComboBoxPres->currentText(), kNoVia);
  // After a fetch a file named temp.xml exists in the working directory.
  EXPECT_TRUE(QFile::exists(QStringLiteral("temp.xml")));
}

TEST_F(WindowStationListTest, FetchingAgainReplacesTheListsAndTheirSelections) {
  trasomat::FakeServer server(trasomat::AnswerByPath({{"/SeznamStanic", kStationList}}));
  PointAt(server.GetPort());
  PressDalsi();
  // The user changes two selections, goes back and fetches again. The lists must not double, and
  // the preselections must come back.
  form_->ComboBoxZ->setCurrentIndex(0);
  form_->ComboBoxPres->setCurrentIndex(2);
  form_->ButtonZpet->click();
  PressDalsi();

  EXPECT_EQ(Items(form_->ComboBoxZ), stations_);
  EXPECT_EQ(Items(form_->ComboBoxDo), stations_);
  EXPECT_EQ(Items(form_->ComboBoxPres), QStringList{kNoVia} + stations_);
  EXPECT_EQ(form_->ComboBoxZ->currentText(), QStringLiteral("PLZEN HL.N."));
  EXPECT_EQ(form_->ComboBoxPres->currentIndex(), 0);
}

TEST_F(WindowStationListTest, AListWithoutPlzenLeavesTheStartEmpty) {
  trasomat::FakeServer server(trasomat::AnswerByPath({{"/SeznamStanic",
                                                       "<SeznamStanic>\r\n  <Stanice>Beroun</Stanice>\r\n"
                                                       "  <Stanice>Praha hl.n.</Stanice>\r\n</SeznamStanic>"}}));
  PointAt(server.GetPort());
  PressDalsi();
  EXPECT_EQ(Page(), TForm1::kQueryPage);
  // Without Plzen in the list the start has no selection and no text. Praha is still preselected
  // as the destination.
  EXPECT_EQ(form_->ComboBoxZ->currentIndex(), -1);
  EXPECT_TRUE(form_->ComboBoxZ->currentText().isEmpty());
  EXPECT_EQ(form_->ComboBoxDo->currentText(), QStringLiteral("Praha hl.n."));
}

TEST_F(WindowStationListTest, AnEmptyListLeadsOnWithEmptyLists) {
  trasomat::FakeServer server(trasomat::AnswerByPath({{"/SeznamStanic", "<SeznamStanic>\r\n</SeznamStanic>"}}));
  PointAt(server.GetPort());
  PressDalsi();
  EXPECT_EQ(Page(), TForm1::kQueryPage);
  EXPECT_EQ(form_->ComboBoxZ->count(), 0);
  // An empty list still leads on to the query page. The via list then holds only its "not given"
  // entry.
  EXPECT_EQ(Items(form_->ComboBoxPres), QStringList{kNoVia});
}

}  // namespace

}  // namespace dotaznik

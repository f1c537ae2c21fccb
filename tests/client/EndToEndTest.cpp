// The client against a real Trasomat serving the sample timetable: station
// list, searches and the tree, with Czech names going both ways.

#include <QLineEdit>
#include <QRegularExpression>
#include <memory>

#include "TrasomatServer.h"
#include "WindowFixture.h"

namespace dotaznik {

namespace {

// Collects the first-column text of each direct child of node, in order. Grandchildren are left
// out, so a journey node yields only its ride lines and a ride node only its stop lines.
QStringList Children(const QTreeWidgetItem* node) {
  QStringList texts;
  for (int i = 0; i < node->childCount(); ++i) {
    texts.append(node->child(i)->text(0));
  }
  return texts;
}

// Each test starts a real Trasomat server on the sample timetable and has the window fetch its
// station list. Every test therefore begins on the query page with all three lists filled.
class ClientEndToEndTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    server_ = std::make_unique<trasomat::TrasomatServer>(trasomat::SampleTimetable());
    // A port of zero or below stops the test here, before the window is pointed anywhere.
    ASSERT_GT(server_->GetPort(), 0);
    PointAt(server_->GetPort());
    // The first press on the server page fetches the station list. The fetch has worked only if no
    // message was shown and the window moved on to the query page.
    PressDalsi();
    ASSERT_EQ(messages_, QStringList{});
    ASSERT_EQ(Page(), TForm1::kQueryPage);
  }

  void Choose(QComboBox* list, const QString& station) {
    const int index = list->findText(station);
    // Fails the test when the station is not among the list's items, and names the station.
    // Otherwise the station is selected by its index, so the server gets exactly the text the list
    // holds.
    ASSERT_GE(index, 0) << station.toStdString();
    list->setCurrentIndex(index);
  }

  // The journey nodes under the top node, checked for their form.
  QList<QTreeWidgetItem*> Journeys() {
    QTreeWidgetItem* top = form_->TreeView->topLevelItem(0);
    QList<QTreeWidgetItem*> journeys;
    // Accepts a journey line with two HH:MM times and then either "bez přestupů" or a transfer
    // count. A child that does not match is reported but still returned, so the later checks run
    // on every journey.
    const QRegularExpression form(
        QStringLiteral("^Odjezd: \\d\\d:\\d\\d  Příjezd: \\d\\d:\\d\\d   (bez přestupů|Přestupů: \\d+)$"));
    for (int i = 0; i < top->childCount(); ++i) {
      EXPECT_TRUE(form.match(top->child(i)->text(0)).hasMatch()) << top->child(i)->text(0).toStdString();
      journeys.append(top->child(i));
    }
    return journeys;
  }

  std::unique_ptr<trasomat::TrasomatServer> server_;
};

TEST_F(ClientEndToEndTest, StationListShowsCzechNamesAndPreselects) {
  EXPECT_EQ(form_->ComboBoxZ->currentText(), QStringLiteral("Plzen hl.n."));
  EXPECT_EQ(form_->ComboBoxDo->currentText(), QStringLiteral("Praha hl.n."));
  EXPECT_EQ(form_->ComboBoxPres->currentText(), QStringLiteral("--- přes není zadáno ---"));
  for (const QString& station : {QStringLiteral("Králův Dvůr"), QStringLiteral("Hořovice"),
                                 QStringLiteral("Roztoky u Křivoklátu"), QStringLiteral("Řevnice")}) {
    EXPECT_GE(form_->ComboBoxZ->findText(station), 0) << station.toStdString();
  }
  // The via list holds every station plus one leading entry that means no via station is given.
  EXPECT_EQ(form_->ComboBoxPres->count(), form_->ComboBoxZ->count() + 1);
}

TEST_F(ClientEndToEndTest, SearchFromPlzenToPrahaShowsJourneys) {
  form_->EditCas->setText(QStringLiteral("6:00"));
  PressDalsi();
  ASSERT_EQ(messages_, QStringList{});
  ASSERT_EQ(Page(), TForm1::kAnswerPage);
  EXPECT_TRUE(
      form_->TreeView->topLevelItem(0)->text(0).startsWith(QStringLiteral("Plzen hl.n. - Praha hl.n.     (Hledáno ")));
  const QList<QTreeWidgetItem*> journeys = Journeys();
  // The window asks for five connections by default (spojeni=5 in SearchTest), so between one and
  // five journeys are expected.
  ASSERT_GE(journeys.size(), 1);
  ASSERT_LE(journeys.size(), 5);
  for (const QTreeWidgetItem* journey : journeys) {
    const QStringList rides = Children(journey);
    ASSERT_FALSE(rides.isEmpty());
    // The first ride must leave from Plzen hl.n. and the last ride must end at Praha hl.n. This
    // holds whether the journey has one ride or several.
    EXPECT_TRUE(rides.first().contains(QStringLiteral("    Plzen hl.n. - "))) << rides.first().toStdString();
    EXPECT_TRUE(rides.last().endsWith(QStringLiteral(" - Praha hl.n."))) << rides.last().toStdString();
  }
}

TEST_F(ClientEndToEndTest, CzechNamesWithBlanksGoToTheServerAsItKnowsThem) {
  Choose(form_->ComboBoxDo, QStringLiteral("Roztoky u Křivoklátu"));
  Choose(form_->ComboBoxPres, QStringLiteral("Králův Dvůr"));
  form_->EditCas->setText(QStringLiteral("5:00"));
  PressDalsi();
  ASSERT_EQ(messages_, QStringList{});
  ASSERT_EQ(Page(), TForm1::kAnswerPage);
  const QList<QTreeWidgetItem*> journeys = Journeys();
  ASSERT_GE(journeys.size(), 1);
  const QStringList rides = Children(journeys.first());
  EXPECT_TRUE(rides.last().endsWith(QStringLiteral(" - Roztoky u Křivoklátu"))) << rides.last().toStdString();
  // Walks every ride of the first journey. filter matches substrings, so a stop line that contains
  // the via station anywhere counts as passing through it.
  bool passesVia = false;
  for (int i = 0; i < journeys.first()->childCount(); ++i) {
    passesVia = passesVia || Children(journeys.first()->child(i)).filter(QStringLiteral("Králův Dvůr")).size() > 0;
  }
  EXPECT_TRUE(passesVia);
}

TEST_F(ClientEndToEndTest, TheServersRefusalComesBackAsMessage) {
  // 24:01 is outside the range the server accepts. The server's error text comes back after
  // "Chyba: ", and the window stays on the query page.
  form_->EditCas->setText(QStringLiteral("24:01"));
  PressDalsi();
  EXPECT_EQ(messages_, QStringList{QStringLiteral("Chyba: Parametr odjezd je mimo rozsah!")});
  EXPECT_EQ(Page(), TForm1::kQueryPage);
}

}  // namespace

}  // namespace dotaznik

// The window waits for each download, up to half a minute against a silent
// server: the wait cursor shows it meanwhile and is gone before any message.

#include <QCursor>
#include <QGuiApplication>
#include <atomic>
#include <vector>

#include "FakeServer.h"
#include "LoopbackClient.h"
#include "WindowFixture.h"

namespace dotaznik {

namespace {

constexpr int kNoCursorOfItsOwn = -1;

// The cursor the application shows over all its windows.
int ApplicationCursor() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr ? cursor->shape() : kNoCursorOfItsOwn;
}

class WaitCursorTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    form_ = std::make_unique<TForm1>([this](const QString& text) {
      messages_.append(text);
      cursorsAtMessages_.push_back(ApplicationCursor());
    });
  }

  // Read on the server's thread while the window's thread is held in the
  // download and changes nothing.
  void NoteCursorWhileAnswering() { cursorWhileAnswering_ = ApplicationCursor(); }

  std::atomic<int> cursorWhileAnswering_{kNoCursorOfItsOwn};
  std::vector<int> cursorsAtMessages_;
};

TEST_F(WaitCursorTest, BothFetchesRunUnderTheWaitCursor) {
  trasomat::FakeServer server(trasomat::AnswerByPath({{"/SeznamStanic", kStationList}, {"/NajdiSpojeni", kOneJourney}}),
                              [this] { NoteCursorWhileAnswering(); });
  PointAt(server.GetPort());
  for (const int page : {TForm1::kQueryPage, TForm1::kAnswerPage}) {
    cursorWhileAnswering_ = kNoCursorOfItsOwn;
    PressDalsi();
    ASSERT_EQ(Page(), page) << messages_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(cursorWhileAnswering_, Qt::WaitCursor) << "page " << page;
    EXPECT_EQ(ApplicationCursor(), kNoCursorOfItsOwn) << "page " << page;
  }
}

TEST_F(WaitCursorTest, TheCursorIsBackBeforeTheMessageOfAFailedDownload) {
  trasomat::FakeServer server(trasomat::AnswerByPath({{"/SeznamStanic", kStationList}}));
  PointAt(trasomat::UnusedLoopbackPort());
  PressDalsi();  // no station list
  PointAt(server.GetPort());
  PressDalsi();
  PointAt(trasomat::UnusedLoopbackPort());
  PressDalsi();  // no answer to the search
  EXPECT_EQ(messages_, QStringList({QStringLiteral("Nepodařilo se načíst seznam stanic ze serveru"),
                                    QStringLiteral("Server neodpovedel")}));
  EXPECT_EQ(cursorsAtMessages_, std::vector<int>({kNoCursorOfItsOwn, kNoCursorOfItsOwn}));
}

}  // namespace

}  // namespace dotaznik

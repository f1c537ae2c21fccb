/*
 * Checks ServerWindow: its layout in dialog units, its stamped log with the newest line on top,
 * and its tray icon's state, menu and notifications. It also checks how the window hides and comes
 * back, and how Run ends. The service calls (Log, RequestStarted and RequestEnded, Listening,
 * FailedToStart, TimetableLoaded, ReloadFailed) may come from other threads. They return at once
 * and take effect, in their order, only when the window's thread handles events. Run blocks in its
 * own event loop, so tests queue their actions with a zero-delay timer on window_ before calling
 * it.
 */
#include "shell/desktop/ServerWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "QtTestApplication.h"
#include "RecordingDialogs.h"
#include "shell/desktop/DialogUnits.h"
#include "shell/desktop/LogView.h"
#include "shell/desktop/ProgramIcons.h"

namespace trasomat {

namespace {

// A stamp is 21 characters: a 4-digit year, two-digit date and time fields, then a colon and a
// blank.
const QRegularExpression kStamp(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d: )"));

// Runs `work` on another thread while this one handles the window's events,
// as the main thread of the program does; bounded in time.
bool RunOnOtherThread(const std::function<void()>& work) {
  // The flag is atomic because the other thread writes it while this one reads it.
  std::atomic<bool> done = false;
  std::thread other([&] {
    work();
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    // Events are handled in slices of at most 10 ms, so calls posted by the other thread take
    // effect while it runs.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  other.join();  // a call that never returns keeps the test here: the limit of the test catches it
  return done;
}

class ServerWindowTest : public ::testing::Test {
 protected:
  // Each document line becomes one element, so a text with an inner line end counts as several.
  QStringList LogLines() { return window_.LogText().split(u'\n'); }
  QPushButton& Button(const char* name) { return *window_.findChild<QPushButton*>(QString::fromLatin1(name)); }

  RecordingDialogs dialogs_;
  // The Classic tray protocol shows the window on a double click.
  ServerWindow window_{dialogs_, TrayProtocol::Classic};
};

TEST_F(ServerWindowTest, HasCaptionButtonsAndReadOnlyLogView) {
  EXPECT_EQ(window_.windowTitle(), u"Trasomat");
  EXPECT_EQ(window_.windowIcon().cacheKey(), WaitingIcon().cacheKey());
  EXPECT_EQ(Button("hideButton").text(), u"&Skrýt");
  EXPECT_TRUE(Button("hideButton").isDefault());
  EXPECT_EQ(Button("endButton").text(), u"&Konec");
  const auto* log = window_.findChild<QPlainTextEdit*>(QStringLiteral("logView"));
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->isReadOnly());
  EXPECT_EQ(log->lineWrapMode(), QPlainTextEdit::NoWrap);

  const DialogUnits units(window_.font());
  // Sizes and positions are given in dialog units and turned into pixels through the window's
  // font, so the test holds at any font size.
  EXPECT_EQ(window_.size(), units.ToPixels(320, 200));
  EXPECT_EQ(log->geometry(), units.ToPixels(7, 7, 306, 164));
  EXPECT_EQ(Button("hideButton").geometry(), units.ToPixels(64, 179, 50, 14));
  EXPECT_EQ(Button("endButton").geometry(), units.ToPixels(206, 179, 50, 14));
  EXPECT_FALSE(window_.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(ServerWindowTest, EnterPressesTheButtonThatHasTheFocus) {
  QSignalSpy hideClicks(&Button("hideButton"), &QPushButton::clicked);
  QSignalSpy endClicks(&Button("endButton"), &QPushButton::clicked);
  // Return on the focused End button clicks End, not the default Hide button.
  QTest::keyClick(&Button("endButton"), Qt::Key_Return);
  EXPECT_EQ(endClicks.count(), 1);
  EXPECT_EQ(hideClicks.count(), 0);
}

TEST_F(ServerWindowTest, NewestLineStandsOnTopWithItsStamp) {
  window_.AppendLogLine("Probíhá inicializace serveru.");
  window_.AppendLogLine("Server spuštěn na portu 8080.");
  // Empty text still gets a line holding only its stamp.
  window_.AppendLogLine("");

  const QStringList lines = LogLines();
  ASSERT_EQ(lines.size(), 3);
  for (const QString& line : lines) EXPECT_TRUE(kStamp.match(line).hasMatch()) << line.toStdString();
  EXPECT_EQ(lines[0].mid(21), u"");
  EXPECT_EQ(lines[0].size(), 21);  // only the stamp, ending with colon and blank
  EXPECT_EQ(lines[1].mid(21), u"Server spuštěn na portu 8080.");
  EXPECT_EQ(lines[2].mid(21), u"Probíhá inicializace serveru.");
  // The stamp's fields are zero-padded and fixed-width, so string order matches time order: the
  // newest stamp is not earlier than the oldest.
  EXPECT_GE(lines[0].left(19), lines[2].left(19));
}

TEST_F(ServerWindowTest, TextWithLineEndsShowsAsSeveralLinesUnderOneStamp) {
  window_.AppendLogLine("old");
  // Only the first of the two lines carries the stamp.
  window_.AppendLogLine("a\nb");
  const QStringList lines = LogLines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0].mid(21), u"a");
  EXPECT_EQ(lines[1], u"b");
  EXPECT_EQ(lines[2].mid(21), u"old");
}

// A service thread hands its calls over and goes on: the window's thread
// carries them out in their order once it gets to them.
TEST_F(ServerWindowTest, CallsFromServiceThreadsNeverWaitForTheWindow) {
  constexpr int kLines = 50;
  auto calls = std::async(std::launch::async, [&] {
    // Each text ends in its number i, so the first and last log lines show the order the calls
    // were made in.
    for (int i = 0; i < kLines; ++i) window_.Log(("%d - Navázáno spojení." + std::to_string(i)).c_str());
    window_.RequestStarted();
    window_.FailedToStart("Nemohu vytvořit síťový socket na zadaném portu!");
  });
  // The calls finish while this thread handles no events, which shows that none of them waits for
  // the window.
  ASSERT_EQ(calls.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_TRUE(window_.LogText().isEmpty());
  EXPECT_TRUE(dialogs_.messages.empty());

  // One pass runs every posted call: 50 log lines, the start of a request, then the failure box.
  QCoreApplication::processEvents();
  const QStringList lines = LogLines();
  ASSERT_EQ(lines.size(), kLines);
  EXPECT_TRUE(lines.first().endsWith(u"49"));
  EXPECT_TRUE(lines.last().endsWith(u"0"));
  // One RequestStarted with no RequestEnded leaves the tray Busy.
  EXPECT_EQ(window_.Tray().State(), TrayState::Busy);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].owner, &window_);
  EXPECT_EQ(dialogs_.messages[0].icon, QMessageBox::Critical);
  EXPECT_EQ(dialogs_.messages[0].title, u"CHYBA");
  EXPECT_EQ(dialogs_.messages[0].text, u"Nemohu vytvořit síťový socket na zadaném portu!");
}

// Busy while at least one request is under way, however they overlap.
TEST_F(ServerWindowTest, TrayShowsBusyWhileAnyRequestIsUnderWay) {
  const QSystemTrayIcon& icon = window_.Tray().Icon();
  // Two starts and one end leave one request under way, so the state stays Busy.
  ASSERT_TRUE(RunOnOtherThread([&] {
    window_.RequestStarted();
    window_.RequestStarted();
    window_.RequestEnded();
  }));
  QCoreApplication::processEvents();
  EXPECT_EQ(window_.Tray().State(), TrayState::Busy);
  EXPECT_EQ(icon.toolTip(), u"Trasomat zpracovává dotaz...");
  EXPECT_EQ(icon.icon().cacheKey(), BusyIcon().cacheKey());

  // The second end brings the count to zero, and the tray returns to Waiting with its icon and
  // tooltip.
  ASSERT_TRUE(RunOnOtherThread([&] { window_.RequestEnded(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(window_.Tray().State(), TrayState::Waiting);
  EXPECT_EQ(icon.toolTip(), u"Trasomat čeká na dotaz...");
  EXPECT_EQ(icon.icon().cacheKey(), WaitingIcon().cacheKey());
}

TEST_F(ServerWindowTest, TrayMenuOffersShowReloadSeparatorAndEnd) {
  const QList<QAction*> actions = window_.Tray().Menu().actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0]->text(), u"&Zobrazit");
  EXPECT_EQ(actions[1]->text(), u"Znovu načíst jízdní řády");
  EXPECT_TRUE(actions[2]->isSeparator());
  EXPECT_EQ(actions[3]->text(), u"&Konec");
  EXPECT_EQ(window_.Tray().Icon().contextMenu(), &window_.Tray().Menu());
}

// Hiding: to the tray where there is one; where there is none, the window
// stays, as nothing could bring it back.
void ExpectPutAway(const ServerWindow& window) {
  // With a tray the window is hidden. Without one it stays visible.
  EXPECT_EQ(window.isVisible(), !QSystemTrayIcon::isSystemTrayAvailable());
}

TEST_F(ServerWindowTest, HideButtonEscapeCloseBoxAndServiceHideTheWindowOnly) {
  // Four ways to put the window away. The last is Listening called from another thread, so the
  // service hides the window once it serves.
  const std::function<void()> hiders[] = {
      [&] { Button("hideButton").click(); },
      [&] { QTest::keyClick(&window_, Qt::Key_Escape); },
      [&] { window_.close(); },
      [&] { ASSERT_TRUE(RunOnOtherThread([&] { window_.Listening(8080); })); },
  };
  for (const auto& hide : hiders) {
    // The window is shown first, so each hider starts from a visible window.
    window_.ShowFromTray();
    hide();
    ExpectPutAway(window_);
    window_.AppendLogLine("still logging");
  }
  // The four lines written while hidden are all there, so hiding neither clears the log nor stops
  // logging.
  EXPECT_EQ(LogLines().size(), 4);
}

TEST_F(ServerWindowTest, DoubleClickOnTrayAndShowItemBringTheWindowBack) {
  for (const auto& show :
       std::initializer_list<std::function<void()>>{[&] { window_.OnTrayNotify(QSystemTrayIcon::DoubleClick); },
                                                    [&] { window_.Tray().ShowAction().trigger(); }}) {
    window_.Hide();
    show();
    EXPECT_TRUE(window_.isVisible());
    // The window comes back at its normal size, not minimised.
    EXPECT_FALSE(window_.isMinimized());
  }
}

TEST_F(ServerWindowTest, SingleClickOnTrayDoesNothing) {
  window_.show();
  window_.Hide();
  // The state after Hide is kept rather than false, since without a tray Hide leaves the window
  // visible.
  const bool visible = window_.isVisible();
  window_.OnTrayNotify(QSystemTrayIcon::Trigger);
  window_.OnTrayNotify(QSystemTrayIcon::MiddleClick);
  EXPECT_EQ(window_.isVisible(), visible);
}

// A StatusNotifierItem tray reports no double click: its one activation of
// the icon (a left click) brings the window back there, and only there.
TEST(ServerWindowTrayProtocolTest, TheTraysOwnShowingActivationBringsTheWindowBack) {
  const struct {
    TrayProtocol protocol;
    QSystemTrayIcon::ActivationReason reason;
    bool shows;
  } cases[] = {
      {TrayProtocol::Classic, QSystemTrayIcon::DoubleClick, true},
      {TrayProtocol::Classic, QSystemTrayIcon::Trigger, false},
      {TrayProtocol::StatusNotifierItem, QSystemTrayIcon::Trigger, true},
      {TrayProtocol::StatusNotifierItem, QSystemTrayIcon::MiddleClick, false},
      {TrayProtocol::StatusNotifierItem, QSystemTrayIcon::Context, false},
  };
  for (const auto& c : cases) {
    RecordingDialogs dialogs;
    ServerWindow window(dialogs, c.protocol);
    // The widget's own hide is used, so the window starts invisible whether or not a tray exists.
    window.hide();
    window.OnTrayNotify(c.reason);
    EXPECT_EQ(window.isVisible(), c.shows) << static_cast<int>(c.protocol) << " " << c.reason;
  }
}

TEST_F(ServerWindowTest, ServiceThatFailsToStartEndsTheRunAfterItsBox) {
  std::thread service;
  // The service thread is started from inside Run's loop, so the calls it posts are handled by
  // that loop.
  QTimer::singleShot(0, &window_, [&] {
    service = std::thread([&] {
      window_.Log("Probíhá inicializace serveru.");
      window_.Log("Server spuštěn na portu 8080.");
      window_.Listening(8080);
      window_.RequestStarted();
      window_.FailedToStart("Nelze spustit vlákna serveru!");
    });
  });
  // Run takes the reload action. It is empty here.
  const int result = window_.Run([] {});
  service.join();

  // A failed start ends Run with 1, once its box has been shown.
  EXPECT_EQ(result, 1);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].title, u"CHYBA");
  EXPECT_EQ(dialogs_.messages[0].text, u"Nelze spustit vlákna serveru!");
  const QStringList lines = LogLines();
  // Only the two Log calls leave lines. Listening, RequestStarted and FailedToStart add none.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].mid(21), u"Server spuštěn na portu 8080.");
  EXPECT_EQ(lines[1].mid(21), u"Probíhá inicializace serveru.");
  EXPECT_FALSE(window_.Tray().Icon().isVisible());  // removed
  EXPECT_FALSE(window_.isVisible());
}

TEST_F(ServerWindowTest, EndButtonAndTrayEndItemEndTheRun) {
  for (const auto& end : std::initializer_list<std::function<void()>>{[&] { Button("endButton").click(); },
                                                                      [&] { window_.Tray().EndAction().trigger(); }}) {
    // The same window runs twice, so Run can start again after a run has ended.
    QTimer::singleShot(0, &window_, end);
    EXPECT_EQ(window_.Run([] {}), 1);
    EXPECT_FALSE(window_.Tray().Icon().isVisible());
  }
}

// The operator hears of a reload's outcome with the window hidden; the load
// at the start is in the window itself.
TEST_F(ServerWindowTest, ReloadOutcomeIsATrayNotificationOnceTheServerServes) {
  // Before Listening, a loaded timetable gives no tray notification.
  window_.TimetableLoaded({"x.xml", 5, 6, {}});
  EXPECT_EQ(window_.Tray().LastNotification(), u"");
  window_.Listening(8080);
  window_.TimetableLoaded({"x.xml", 12, 34, {}});
  // The notification is the title, a line end, then the text, with the two counts taken from the
  // loaded values.
  EXPECT_EQ(window_.Tray().LastNotification(), u"Trasomat\nJízdní řády načteny: 12 stanic, 34 linek");
  // The text is given as escaped bytes and comes back as the readable text expected, so
  // ReloadFailed converts it before the CHYBA notification.
  window_.ReloadFailed(
      "Soubor s \xF8\xE1"
      "dy x.xml nen\xED cel\xFD!");
  EXPECT_EQ(window_.Tray().LastNotification(), u"CHYBA\nNelze načíst jízdní řády: Soubor s řády x.xml není celý!");
}

// An error line stands out, and its whole text is at hand however narrow the window.
TEST_F(ServerWindowTest, ErrorLinesAreMarkedInTheLog) {
  window_.AppendLogLine(
      "Na\xE8\xEDt\xE1m j\xEDzdn\xED \xF8\xE1"
      "dy x.xml.");
  window_.AppendLogLine(
      "CHYBA: Nelze na\xE8\xEDst j\xEDzdn\xED \xF8\xE1"
      "dy: " +
      std::string(300, 'x'));
  auto* log = window_.findChild<LogView*>(QStringLiteral("logView"));
  ASSERT_NE(log, nullptr);
  // The window is shown so that cursorRect gives real positions to ask ErrorTextAt about.
  window_.show();
  const QRect errorLine = log->cursorRect(QTextCursor(log->document()->findBlockByNumber(0)));
  const QRect otherLine = log->cursorRect(QTextCursor(log->document()->findBlockByNumber(1)));
  // All 300 x's are returned although the window is far narrower.
  EXPECT_TRUE(log->ErrorTextAt(errorLine.center()).endsWith(QString(300, u'x')));
  EXPECT_EQ(log->ErrorTextAt(otherLine.center()), u"");
}

TEST_F(ServerWindowTest, TrayReloadEntryReloadsTheTimetable) {
  int reloads = 0;
  QTimer::singleShot(0, &window_, [&] {
    window_.Tray().ReloadAction().trigger();
    // The end is queued after the trigger, so the reload runs inside the run before Run returns.
    window_.End(1);
  });
  // The callback passed to Run is what the tray's reload item calls.
  window_.Run([&] { ++reloads; });
  EXPECT_EQ(reloads, 1);
  window_.Tray().ReloadAction().trigger();  // once the run has ended, nothing is there to reload
  EXPECT_EQ(reloads, 1);
}

TEST_F(ServerWindowTest, TrayIconIsInTheNotificationAreaWhileRunning) {
  // The test is skipped where no notification area exists, since the icon could not show.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "no notification area on this desktop";
  bool shownWhileRunning = false;
  QTimer::singleShot(0, &window_, [&] {
    // Visibility is read while Run's loop is active, and read again after it returns, when the
    // icon must be gone.
    shownWhileRunning = window_.Tray().Icon().isVisible();
    window_.End(1);
  });
  window_.Run([] {});
  EXPECT_TRUE(shownWhileRunning);
  EXPECT_FALSE(window_.Tray().Icon().isVisible());
}

}  // namespace

}  // namespace trasomat

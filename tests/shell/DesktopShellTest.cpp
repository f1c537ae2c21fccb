/*
 * Checks DesktopShell against RecordingDialogs, so its boxes are recorded and not shown.
 * ConfirmSettings runs SettingsDialog modally and writes the fields back into the settings only
 * when OK is clicked. ShowWarning sends its text with the program name as title. RunMainWindow
 * calls the service factory once and destroys the service while its window still exists. The
 * dialog tests queue their action before calling ConfirmSettings, because the action can reach the
 * dialog only from inside the dialog's modal event loop.
 */
#include "shell/desktop/DesktopShell.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "QtTestApplication.h"
#include "RecordingDialogs.h"
#include "shell/desktop/SettingsDialog.h"

namespace trasomat {

namespace {

// Acts on the settings dialog once it runs modally.
void WhenSettingsDialogRuns(const std::function<void(SettingsDialog&)>& action) {
  // A zero-delay timer fires only once an event loop runs, which here is the modal loop inside
  // ConfirmSettings, so this must be called before ConfirmSettings and not after it.
  QTimer::singleShot(0, [action] {
    auto* dialog = dynamic_cast<SettingsDialog*>(QApplication::activeModalWidget());
    // If the active modal widget is not a SettingsDialog, the failure is recorded and the lambda
    // returns without running the action.
    ASSERT_NE(dialog, nullptr);
    action(*dialog);
  });
}

class DesktopShellTest : public ::testing::Test {
 protected:
  RecordingDialogs dialogs_;
  // This factory returns no service, so tests that need a running service build their own
  // DesktopShell with another factory.
  DesktopShell shell_{dialogs_, [](const ServerSettings&, ServiceEvents&) { return nullptr; }};
};

TEST_F(DesktopShellTest, ConfirmedDialogGivesEditedSettings) {
  WhenSettingsDialogRuns([](SettingsDialog& dialog) {
    // The non-ASCII path reaches the field unchanged, so the conversion from std::string into the
    // dialog keeps every character.
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("timetablePathEdit"))->text(), u"Jízdní řády.xml");
    dialog.findChild<QLineEdit*>(QStringLiteral("portEdit"))->setText(QStringLiteral("9090"));
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
  });
  // The dialog changes only the port, from 8080 to 9090, so the path must come back exactly as it
  // went in.
  ServerSettings settings{8080, "Jízdní řády.xml"};
  EXPECT_TRUE(shell_.ConfirmSettings(settings));
  EXPECT_EQ(settings.port, 9090);
  EXPECT_EQ(settings.timetablePath, "Jízdní řády.xml");
}

TEST_F(DesktopShellTest, CancelledDialogLeavesSettings) {
  WhenSettingsDialogRuns([](SettingsDialog& dialog) {
    // The port is edited before Cancel is clicked, so the test shows that typed changes are
    // discarded, not merely that nothing was typed.
    dialog.findChild<QLineEdit*>(QStringLiteral("portEdit"))->setText(QStringLiteral("9090"));
    dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
  });
  ServerSettings settings{8080, "a.xml"};
  EXPECT_FALSE(shell_.ConfirmSettings(settings));
  EXPECT_EQ(settings.port, 8080);
}

TEST_F(DesktopShellTest, WarningCarriesTheProgramNameAsTitle) {
  // The warning goes to dialogs_, so it is recorded as one message and no box blocks the test.
  shell_.ShowWarning("Nelze otevřít soubor Trasomat.ini pro zápis!");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].icon, QMessageBox::Warning);
  EXPECT_EQ(dialogs_.messages[0].title, u"Trasomat");
  EXPECT_EQ(dialogs_.messages[0].text, u"Nelze otevřít soubor Trasomat.ini pro zápis!");
}

// A stand-in for the service that fails to start at once, and records
// whether it was still there when it was stopped.
class EndingService final : public ServiceControl {
 public:
  // Both events are sent from inside the factory call, so the shell gets the failure while
  // RunMainWindow is still setting up.
  EndingService(ServiceEvents& events, bool& stoppedBeforeWindowWent) : stopped_(stoppedBeforeWindowWent) {
    events.Log("Probíhá inicializace serveru.");
    events.FailedToStart("Nemohu vytvořit síťový socket na zadaném portu!");
  }
  // Any remaining top-level widget at destruction means the service was destroyed before the
  // window. The referenced bool must outlive the service; in these tests it is a local of the test
  // body.
  ~EndingService() override { stopped_ = QApplication::topLevelWidgets().size() > 0; }
  void Reload() override {}

 private:
  bool& stopped_;
};

TEST_F(DesktopShellTest, MainWindowRunsTheServiceUntilItEndsAndOutlivesIt) {
  bool stoppedBeforeWindowWent = false;
  int started = 0;
  DesktopShell shell(dialogs_, [&](const ServerSettings& settings, ServiceEvents& events) {
    ++started;
    EXPECT_EQ(settings.port, 8080);
    return std::make_unique<EndingService>(events, stoppedBeforeWindowWent);
  });
  // The failed start ends the run, and RunMainWindow still returns 0.
  EXPECT_EQ(shell.RunMainWindow({8080, "a.xml"}), 0);
  EXPECT_EQ(started, 1);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, u"Nemohu vytvořit síťový socket na zadaném portu!");
  EXPECT_TRUE(stoppedBeforeWindowWent);
}

// The window goes when RunMainWindow returns: its log is read as it changes.
TEST_F(DesktopShellTest, LastLogLineSaysTheServerHasStopped) {
  bool stoppedBeforeWindowWent = false;
  QString log;
  DesktopShell shell(dialogs_, [&](const ServerSettings&, ServiceEvents& events) {
    // The events object the factory receives is the main window itself. The reference cast throws
    // std::bad_cast if it is not a QWidget, and findChild reaches the log view through it.
    auto* view = dynamic_cast<QWidget&>(events).findChild<QPlainTextEdit*>(QStringLiteral("logView"));
    // The log is copied on every change, so the text it held just before the window was destroyed
    // survives in log.
    QObject::connect(view, &QPlainTextEdit::textChanged, [&log, view] { log = view->toPlainText(); });
    return std::make_unique<EndingService>(events, stoppedBeforeWindowWent);
  });
  EXPECT_EQ(shell.RunMainWindow({8080, "a.xml"}), 0);
  const QStringList lines = log.split(u'\n');  // newest first, each after its 21 characters of stamp
  // Two lines are expected: the service's own log line, and the stop line the window adds once the
  // service has ended, which stands on top.
  ASSERT_EQ(lines.size(), 2) << log.toStdString();
  EXPECT_EQ(lines[0].mid(21), u"Server ukončen.");
  EXPECT_EQ(lines[1].mid(21), u"Probíhá inicializace serveru.");
}

}  // namespace

}  // namespace trasomat

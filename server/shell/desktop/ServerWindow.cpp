/*
 * Builds the log window with its two buttons and wires the tray menu to it. Run shows the window
 * and the tray icon, then spins a local event loop until End stores a result and exits that loop.
 * Every service event goes through OnWindowThread, so the request counter, serving_ and the
 * controls are touched only on the window's thread.
 */
#include "shell/desktop/ServerWindow.h"

#include <QEventLoop>
#include <QPushButton>
#include <QThread>
#include <ctime>
#include <string>
#include <utility>

#include "shell/LogStamp.h"
#include "shell/ShellTexts.h"
#include "shell/desktop/DesktopDialogs.h"
#include "shell/desktop/DialogFrame.h"
#include "shell/desktop/DialogUnits.h"
#include "shell/desktop/LogView.h"
#include "shell/desktop/ProgramIcons.h"
#include "shell/desktop/ScreenText.h"

namespace trasomat {

ServerWindow::ServerWindow(DesktopDialogs& dialogs, TrayProtocol trayProtocol)
    : QDialog(nullptr, kDialogFrame), dialogs_(dialogs), trayProtocol_(trayProtocol) {
  setWindowTitle(ToScreenText(ShellTexts::kWindowCaption));
  setWindowIcon(WaitingIcon());
  BuildControls();

  connect(&tray_.Icon(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) { OnTrayNotify(reason); });
  connect(&tray_.ShowAction(), &QAction::triggered, this, [this] { ShowFromTray(); });
  connect(&tray_.ReloadAction(), &QAction::triggered, this, [this] {
    // reload_ is empty outside Run, so a menu click then does nothing.
    if (reload_) reload_();
  });
  // The tray's "&Konec" ends with result 1, like the "&Konec" button.
  connect(&tray_.EndAction(), &QAction::triggered, this, [this] { End(1); });
}

void ServerWindow::BuildControls() {
  const DialogUnits units(font());
  setFixedSize(units.ToPixels(320, 200));

  log_ = new LogView(this);
  log_->setObjectName(QStringLiteral("logView"));
  log_->setGeometry(units.ToPixels(7, 7, 306, 164));

  auto* hide = new QPushButton(ToScreenText(ShellTexts::kHide), this);
  hide->setObjectName(QStringLiteral("hideButton"));
  hide->setGeometry(units.ToPixels(64, 179, 50, 14));
  hide->setDefault(true);  // Enter hides, unless "&Konec" has the focus
  connect(hide, &QPushButton::clicked, this, [this] { reject(); });

  auto* end = new QPushButton(ToScreenText(ShellTexts::kEnd), this);
  end->setObjectName(QStringLiteral("endButton"));
  end->setGeometry(units.ToPixels(206, 179, 50, 14));
  connect(end, &QPushButton::clicked, this, [this] { End(1); });
}

int ServerWindow::Run(std::function<void()> reload) {
  reload_ = std::move(reload);
  show();
  tray_.Register();
  // An End already carried out on this thread has set the result, so the loop is skipped and Run
  // returns at once.
  if (!endResult_) {
    QEventLoop running;
    running_ = &running;
    running.exec();
    running_ = nullptr;
  }
  tray_.Remove();
  hide();
  reload_ = nullptr;
  return *endResult_;
}

void ServerWindow::AppendLogLine(std::string_view text) {
  // A line that starts with the error caption is drawn red and gets its full text as a tooltip.
  const bool error = text.starts_with(ShellTexts::kErrorCaption);
  log_->AddNewestLine(ToScreenText(StampLogLine(text, std::time(nullptr))), error);
}

void ServerWindow::SetTrayState(TrayState state) { tray_.SetState(state); }

void ServerWindow::OnTrayNotify(QSystemTrayIcon::ActivationReason reason) {
  // The protocol picks the activation: a double click on a classic tray, the single trigger on a
  // StatusNotifierItem tray.
  if (reason == ShowActivation(trayProtocol_)) ShowFromTray();
}

void ServerWindow::ShowFromTray() {
  showNormal();
  raise();
  activateWindow();
}

// A call from another thread is queued: the window's thread carries it out
// in its turn, and the caller does not wait for it.
template <typename Action>
void ServerWindow::OnWindowThread(Action action) {
  // On the window's own thread the action runs at once, before the call returns.
  if (QThread::currentThread() == thread()) {
    action();
  } else {
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
  }
}

void ServerWindow::Log(std::string_view line) {
  // The text is copied into a std::string because the caller's view need not outlive the queued
  // call.
  OnWindowThread([this, line = std::string(line)] { AppendLogLine(line); });
}

void ServerWindow::RequestStarted() {
  OnWindowThread([this] {
    // Only the first of overlapping requests changes the state: the counter going from 0 to 1
    // makes the icon busy, and going from 1 to 2 leaves it busy.
    if (requestsUnderWay_++ == 0) SetTrayState(TrayState::Busy);
  });
}

void ServerWindow::RequestEnded() {
  OnWindowThread([this] {
    // The icon goes back to waiting only when the last request under way ends.
    if (--requestsUnderWay_ == 0) SetTrayState(TrayState::Waiting);
  });
}

// The box is modal: the End queued after it takes effect once it is dismissed.
void ServerWindow::FailedToStart(std::string_view reason) {
  OnWindowThread([this, text = ToScreenText(reason)] {
    dialogs_.ShowMessage(this, QMessageBox::Critical, ToScreenText(ShellTexts::kErrorCaption), text);
  });
  End(1);
}

void ServerWindow::TimetableLoaded(const LoadedTimetableReport& report) {
  // A report that arrives before Listening has set serving_ gives no notification. Queued calls
  // keep their order, so a Listening queued earlier still counts.
  const std::string text = "Jízdní řády načteny: " + std::to_string(report.stationCount) + " stanic, " +
                           std::to_string(report.lineCount) + " linek";
  OnWindowThread([this, text = ToScreenText(text)] {
    if (serving_) tray_.Notify(ToScreenText(ShellTexts::kWindowCaption), text, false);
  });
}

void ServerWindow::Listening(int32_t /*port*/) {
  // serving_ is set on the window's thread, and the Hide queued after it runs later.
  OnWindowThread([this] { serving_ = true; });
  Hide();
}

void ServerWindow::ReloadFailed(std::string_view reason) {
  OnWindowThread([this, text = ToScreenText("Nelze načíst jízdní řády: " + std::string(reason))] {
    // Unlike a successful load, a failed reload is reported even before the server serves.
    tray_.Notify(ToScreenText(ShellTexts::kErrorCaption), text, true);
  });
}

void ServerWindow::Hide() {
  OnWindowThread([this] {
    // Without a notification area the window stays visible, since nothing could show it again.
    if (QSystemTrayIcon::isSystemTrayAvailable()) hide();
  });
}

void ServerWindow::End(int result) {
  OnWindowThread([this, result] {
    endResult_ = result;
    // Outside Run there is no loop to exit; the stored result makes a later Run return at once.
    if (running_ != nullptr) running_->exit(result);
  });
}

// Overridden so the dialog is never rejected or closed: the window only hides, and Run's loop goes
// on.
void ServerWindow::reject() { Hide(); }

QString ServerWindow::LogText() const { return log_->toPlainText(); }

}  // namespace trasomat

#pragma once

#include <QDialog>
#include <QSystemTrayIcon>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "http/ServiceEvents.h"
#include "shell/desktop/TrayIcon.h"
#include "shell/desktop/TrayProtocol.h"

class QEventLoop;

namespace trasomat {

class DesktopDialogs;
class LogView;

// The one window of the running server: the log, newest line first, and the
// tray icon that shows whether a request is being served. The service's
// threads reach it only through ServiceEvents, and those calls, like Hide and
// End, are carried out on the window's own thread, in the order they came,
// while the caller goes on.
class ServerWindow final : public QDialog, public ServiceEvents {
 public:
  // `trayProtocol` tells how the tray reports clicks on the icon.
  ServerWindow(DesktopDialogs& dialogs, TrayProtocol trayProtocol);

  // Opens the window with its tray icon and runs it until it ends; the tray
  // menu's "Znovu načíst jízdní řády" calls `reload`. Returns the end result,
  // after the tray icon has been removed.
  int Run(std::function<void()> reload);

  // Puts the text (Windows-1250), stamped with the local time, on top of the log.
  void AppendLogLine(std::string_view text);
  void SetTrayState(TrayState state);
  // Double click shows the window (where the tray reports no double click, its
  // single activation does); the desktop opens the menu on a right click.
  void OnTrayNotify(QSystemTrayIcon::ActivationReason reason);
  void ShowFromTray();

  // Any thread. To the tray. Without a notification area the window stays where it is:
  // hidden, nothing would bring it back.
  void Hide();
  // Any thread. Ends the run of the window, and with it the program.
  void End(int result);

  // ServiceEvents; any thread.
  void Log(std::string_view line) override;
  // Busy while at least one request is under way.
  void RequestStarted() override;
  void RequestEnded() override;
  // Once the server serves, a reload's outcome is a tray notification too.
  void TimetableLoaded(const LoadedTimetableReport& report) override;
  // The server serves: the window goes to the tray.
  void Listening(int32_t /*port*/) override;
  // A modal "CHYBA" box owned by the window (stop icon, OK only), and once
  // it is dismissed the program ends.
  void FailedToStart(std::string_view reason) override;
  void ReloadFailed(std::string_view reason) override;
  void Stopped() override {}

  void reject() override;  // "&Skrýt", Escape and the close box hide the window

  TrayIcon& Tray() { return tray_; }
  QString LogText() const;

 private:
  void BuildControls();
  template <typename Action>
  void OnWindowThread(Action action);

  DesktopDialogs& dialogs_;
  TrayProtocol trayProtocol_;
  LogView* log_ = nullptr;
  TrayIcon tray_;
  QEventLoop* running_ = nullptr;
  std::optional<int> endResult_;
  std::function<void()> reload_;
  int requestsUnderWay_ = 0;
  bool serving_ = false;  // on the window's thread
};

}  // namespace trasomat

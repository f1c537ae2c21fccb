#pragma once

#include <QDialog>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

#include "http/ServerWindowLink.h"
#include "shell/desktop/TrayIcon.h"
#include "shell/desktop/TrayProtocol.h"

class DesktopDialogs;
class LogView;
class QEventLoop;

// The one window of the running server: the log, newest line first, and the
// tray icon that shows whether a request is being served. The service's
// threads reach it only through ServerWindowLink, whose calls are carried out
// on the window's own thread, in the order they came, while the caller goes on.
class ServerWindow final : public QDialog, public ServerWindowLink {
 public:
  // `trayProtocol` tells how the tray reports clicks on the icon.
  ServerWindow(DesktopDialogs& dialogs, TrayProtocol trayProtocol);

  // Opens the window with its tray icon and runs it until it ends; the tray
  // menu's "Znovu načíst jízdní řády" calls `reload`. Returns the end result,
  // after the tray icon has been removed.
  int Run(std::function<void()> reload);

  // Puts the text (Windows-1250), stamped with the local time, on top of the log.
  void AppendLogLine(const char* text);
  void SetTrayState(TrayState state);
  // Double click shows the window (where the tray reports no double click, its
  // single activation does); the desktop opens the menu on a right click.
  void OnTrayNotify(QSystemTrayIcon::ActivationReason reason);
  void ShowFromTray();

  // ServerWindowLink; any thread.
  void Log(const char* text) override;
  // Busy while at least one request is under way.
  void RequestStarted() override;
  void RequestEnded() override;
  void ShowError(const char* text, const char* caption) override;
  // To the tray. Without a notification area the window stays where it is:
  // hidden, nothing would bring it back.
  void Hide() override;
  // Ends the run of the window, and with it the program.
  void End(int result) override;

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
};

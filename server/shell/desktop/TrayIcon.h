#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

class QAction;

namespace trasomat {

// Whether a request is being served; the tray icon's picture and tip show it.
// The state is not counted: the last change wins.
enum class TrayState { Waiting, Busy };

// The program's icon in the notification area, with its menu "&Zobrazit",
// "Znovu načíst jízdní řády", a separator and "&Konec". Where the desktop
// has no notification area, the icon is simply not seen.
class TrayIcon {
 public:
  TrayIcon();

  void Register();  // shows the icon, waiting
  void Remove();
  void SetState(TrayState state);
  // A message beside the icon, seen while the window is hidden too; an error
  // shows the stop icon.
  void Notify(const QString& title, const QString& text, bool error);

  TrayState State() const { return state_; }
  const QString& LastNotification() const { return lastNotification_; }  // title, line end, text
  QSystemTrayIcon& Icon() { return icon_; }
  QMenu& Menu() { return menu_; }
  QAction& ShowAction() { return *showAction_; }
  QAction& ReloadAction() { return *reloadAction_; }
  QAction& EndAction() { return *endAction_; }

 private:
  QSystemTrayIcon icon_;
  QMenu menu_;
  QAction* showAction_ = nullptr;
  QAction* reloadAction_ = nullptr;
  QAction* endAction_ = nullptr;
  TrayState state_ = TrayState::Waiting;
  QString lastNotification_;
};

}  // namespace trasomat

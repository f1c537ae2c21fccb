/*
 * Builds the tray menu once and keeps the icon's picture, its tip and the stored state in step.
 * Notify also remembers the last message shown.
 */
#include "shell/desktop/TrayIcon.h"

#include "shell/ShellTexts.h"
#include "shell/desktop/ProgramIcons.h"
#include "shell/desktop/ScreenText.h"

namespace trasomat {

TrayIcon::TrayIcon() {
  showAction_ = menu_.addAction(ToScreenText(ShellTexts::kShow));
  reloadAction_ = menu_.addAction(ToScreenText(ShellTexts::kReload));
  menu_.addSeparator();
  endAction_ = menu_.addAction(ToScreenText(ShellTexts::kEnd));
  icon_.setContextMenu(&menu_);
  // Setting the state here gives the icon a picture and a tip before it is ever shown.
  SetState(TrayState::Waiting);
}

void TrayIcon::Register() {
  // Each registration starts as waiting, so a busy state from an earlier run does not carry over.
  SetState(TrayState::Waiting);
  icon_.show();
}

void TrayIcon::Remove() { icon_.hide(); }

void TrayIcon::SetState(TrayState state) {
  state_ = state;
  const bool busy = state == TrayState::Busy;
  icon_.setIcon(busy ? BusyIcon() : WaitingIcon());
  icon_.setToolTip(ToScreenText(busy ? ShellTexts::kBusyTip : ShellTexts::kWaitingTip));
}

void TrayIcon::Notify(const QString& title, const QString& text, bool error) {
  // The title and the text are kept joined by a line end.
  lastNotification_ = title + u'\n' + text;
  icon_.showMessage(title, text, error ? QSystemTrayIcon::Critical : QSystemTrayIcon::Information);
}

}  // namespace trasomat

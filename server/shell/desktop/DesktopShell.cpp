#include "shell/desktop/DesktopShell.h"

#include <QCoreApplication>

#include "shell/desktop/DesktopDialogs.h"
#include "shell/desktop/ScreenText.h"
#include "shell/desktop/ServerWindow.h"
#include "shell/desktop/SettingsDialog.h"

bool DesktopShell::ConfirmSettings(ServerSettings& settings) {
  SettingsDialog dialog(dialogs_);
  if (!dialog.Run(settings.port, settings.timetablePath)) return false;
  settings = {dialog.port, dialog.timetablePath};
  return true;
}

void DesktopShell::ShowWarning(const std::string& text) {
  dialogs_.ShowMessage(nullptr, QMessageBox::Warning, QCoreApplication::applicationName(), ToScreenText(text));
}

void DesktopShell::RunMainWindow(ServerStartInfo* info) {
  // Never destroyed: the service's threads may call it until the process ends.
  auto* window = new ServerWindow(dialogs_, DesktopTrayProtocol());
  window->Run(info, startService_);
}

#include "shell/desktop/DesktopShell.h"

#include <QCoreApplication>
#include <memory>

#include "shell/ShellTexts.h"
#include "shell/desktop/DesktopDialogs.h"
#include "shell/desktop/ScreenText.h"
#include "shell/desktop/ServerWindow.h"
#include "shell/desktop/SettingsDialog.h"

namespace trasomat {

bool DesktopShell::ConfirmSettings(ServerSettings& settings) {
  SettingsDialog dialog(dialogs_);
  if (!dialog.Run(settings.port, settings.timetablePath)) return false;
  settings = {dialog.port, dialog.timetablePath};
  return true;
}

void DesktopShell::ShowWarning(const std::string& text) {
  dialogs_.ShowMessage(nullptr, QMessageBox::Warning, QCoreApplication::applicationName(), ToScreenText(text));
}

int DesktopShell::RunMainWindow(const ServerSettings& settings) {
  ServerWindow window(dialogs_, DesktopTrayProtocol());
  // Made after the window, so it stops, every thread of it ended, before the window goes.
  std::unique_ptr<ServiceControl> service = startService_(settings, window);
  window.Run([&service] { service->Reload(); });
  service.reset();
  window.Log(ShellTexts::kStopped);  // on the window's thread: at once, and nothing after it
  return 0;
}

}  // namespace trasomat

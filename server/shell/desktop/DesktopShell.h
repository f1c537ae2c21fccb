#pragma once

#include "shell/ServerShell.h"

class DesktopDialogs;

// The shell of a server on a desktop: the settings dialog, message boxes, and
// the main window with its tray icon.
class DesktopShell final : public ServerShell {
 public:
  DesktopShell(DesktopDialogs& dialogs, ServiceStarter startService)
      : dialogs_(dialogs), startService_(startService) {}

  bool ConfirmSettings(ServerSettings& settings) override;
  void ShowWarning(const std::string& text) override;
  void RunMainWindow(ServerStartInfo* info) override;

 private:
  DesktopDialogs& dialogs_;
  ServiceStarter startService_;
};

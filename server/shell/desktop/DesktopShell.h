#pragma once

#include "shell/ServerShell.h"

namespace trasomat {

class DesktopDialogs;

// The shell of a server on a desktop: the settings dialog, message boxes, and
// the main window with its tray icon.
class DesktopShell final : public ServerShell {
 public:
  DesktopShell(DesktopDialogs& dialogs, ServiceStarter startService)
      : dialogs_(dialogs), startService_(std::move(startService)) {}

  bool ConfirmSettings(ServerSettings& settings) override;
  void ShowWarning(const std::string& text) override;
  // Ends with status 0, also after a failed start: its box has told why.
  int RunMainWindow(const ServerSettings& settings) override;

 private:
  DesktopDialogs& dialogs_;
  ServiceStarter startService_;
};

}  // namespace trasomat

#pragma once

#include <string>

#include "shell/ServerShell.h"

namespace trasomat {

// The shell of a server without a display, run from a terminal or as a
// service: the settings in the terminal, warnings on standard error, the log
// on standard output. SIGINT and SIGTERM end the program as "&Konec" does,
// SIGHUP reloads the timetable.
class ConsoleShell final : public ServerShell {
 public:
  ConsoleShell(std::string programName, ServiceStarter startService)
      : programName_(std::move(programName)), startService_(std::move(startService)) {}

  bool ConfirmSettings(ServerSettings& settings) override;
  void ShowWarning(const std::string& text) override;
  // Serves until SIGINT or SIGTERM, or until the service ends the window
  // after a failed start (status 1).
  int RunMainWindow(const ServerSettings& settings) override;

 private:
  std::string programName_;
  ServiceStarter startService_;
};

}  // namespace trasomat

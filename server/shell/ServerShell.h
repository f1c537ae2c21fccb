#pragma once

#include <string>

#include "http/ServerThread.h"
#include "shell/SettingsFile.h"

// Starts the service on a thread of its own (StartServerThread; tests pass
// a stand-in).
using ServiceStarter = void (*)(const ServerStartInfo* info);

// How the program meets the person who starts it: on a desktop through the
// settings dialog, message boxes and the main window; without a display
// through the terminal. ServerApp::Start runs the same start-up over either.
class ServerShell {
 public:
  // The settings dialog: shows the settings, lets them be edited and returns
  // true with the confirmed values, or false when it was cancelled.
  virtual bool ConfirmSettings(ServerSettings& settings) = 0;

  // A warning box with the program's name as its title; `text` is Windows-1250.
  virtual void ShowWarning(const std::string& text) = 0;

  // Starts the service with `info` and runs the main window until it ends.
  // The service keeps `info` for good.
  virtual void RunMainWindow(ServerStartInfo* info) = 0;

 protected:
  ~ServerShell() = default;
};

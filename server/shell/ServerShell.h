#pragma once

#include <functional>
#include <memory>
#include <string>

#include "http/ServiceEvents.h"
#include "shell/SettingsFile.h"

namespace trasomat {

// The running service as a shell holds it: it serves from when it is started
// until it is destroyed, which stops it and ends every thread of it.
class ServiceControl {
 public:
  virtual ~ServiceControl() = default;

  // Loads the timetable that the settings file names now, beside the one in
  // use, which goes on answering until the new one has loaded.
  virtual void Reload() = 0;
};

// Starts the service on the confirmed settings; it reports to `events`, which
// must outlive it (StartService; tests pass a stand-in).
using ServiceStarter =
    std::function<std::unique_ptr<ServiceControl>(const ServerSettings& settings, ServiceEvents& events)>;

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

  // Starts the service on `settings` and runs the main window until it ends,
  // then stops the service. Returns the program's exit status.
  virtual int RunMainWindow(const ServerSettings& settings) = 0;

 protected:
  ~ServerShell() = default;
};

}  // namespace trasomat

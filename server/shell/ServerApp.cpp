#include "shell/ServerApp.h"

#include <csignal>

#include "shell/ShellTexts.h"

namespace {

// A connection that the peer has already closed must fail its send, not end
// the process with SIGPIPE. Nothing else has to be started for the sockets.
void PrepareSockets() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace

void ServerApp::Start() {
  PrepareSockets();

  ServerSettings settings = LoadSettingsFile(kSettingsFileName);
  if (!shell_.ConfirmSettings(settings)) return;

  if (!SaveSettingsFile(kSettingsFileName, settings)) shell_.ShowWarning(ShellTexts::kCannotWriteSettings);

  // Nobody frees it: the service reads it for as long as the process runs.
  auto* info = new ServerStartInfo{settings.port, settings.timetablePath, nullptr};
  shell_.RunMainWindow(info);
}

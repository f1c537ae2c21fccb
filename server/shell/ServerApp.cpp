#include "shell/ServerApp.h"

#include <sys/resource.h>

#include <csignal>

#include "shell/ShellTexts.h"

namespace trasomat {

namespace {

// A connection that the peer has already closed must fail its send, not end
// the process with SIGPIPE. Every waiting peer holds a descriptor, and the
// soft limit a service manager sets (1,024) is far below what the system
// allows the process (the hard limit).
void PrepareForServing() {
  std::signal(SIGPIPE, SIG_IGN);
  rlimit descriptors{};
  if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < descriptors.rlim_max) {
    descriptors.rlim_cur = descriptors.rlim_max;
    setrlimit(RLIMIT_NOFILE, &descriptors);
  }
}

}  // namespace

int ServerApp::Start() {
  PrepareForServing();

  ServerSettings settings = LoadSettingsFile(kSettingsFileName);
  if (!shell_.ConfirmSettings(settings)) return 0;

  if (!SaveSettingsFile(kSettingsFileName, settings)) shell_.ShowWarning(ShellTexts::kCannotWriteSettings);

  return shell_.RunMainWindow(settings);
}

}  // namespace trasomat

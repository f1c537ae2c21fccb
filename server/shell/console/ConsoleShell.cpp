#include "shell/console/ConsoleShell.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "common/text/Cp1250.h"
#include "shell/ShellTexts.h"
#include "shell/console/ConsoleEvents.h"
#include "shell/console/ConsoleSettings.h"
#include "shell/console/ConsoleWindow.h"

namespace trasomat {

bool ConsoleShell::ConfirmSettings(ServerSettings& settings) {
  return ConsoleSettings(std::cin, std::cout, isatty(STDIN_FILENO) == 1).Run(settings);
}

void ConsoleShell::ShowWarning(const std::string& text) {
  std::cout.flush();
  std::fprintf(stderr, "%s: %s\n", programName_.c_str(), Cp1250ToUtf8(text).c_str());
  std::fflush(stderr);
}

int ConsoleShell::RunMainWindow(const ServerSettings& settings) {
  ConsoleEvents events;  // before the log's and the service's threads start
  // From here on the log writes standard output itself.
  std::cout.flush();
  std::fflush(stdout);
  ConsoleWindow window(stdout, stderr, [&events] { events.EndWindow(); });
  {
    const std::unique_ptr<ServiceControl> service = startService_(settings, window);
    ConsoleEvents::Event event;
    while ((event = events.Wait()) == ConsoleEvents::Event::kReloadSignal) service->Reload();
  }
  // Every thread of the service has ended: nothing can log after this line.
  window.Log(ShellTexts::kStopped);
  window.FinishLog();
  return window.GetExitStatus();
}

}  // namespace trasomat

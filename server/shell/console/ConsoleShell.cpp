#include "shell/console/ConsoleShell.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "common/text/Cp1250.h"
#include "shell/console/ConsoleSettings.h"
#include "shell/console/ConsoleWindow.h"

bool ConsoleShell::ConfirmSettings(ServerSettings& settings) {
  return ConsoleSettings(std::cin, std::cout, isatty(STDIN_FILENO) == 1).Run(settings);
}

void ConsoleShell::ShowWarning(const std::string& text) {
  std::cout.flush();
  std::fprintf(stderr, "%s: %s\n", programName_.c_str(), Cp1250ToUtf8(text).c_str());
  std::fflush(stderr);
}

void ConsoleShell::RunMainWindow(ServerStartInfo* info) {
  // Blocked here before the service starts, the end signals stay blocked in
  // all its threads too and reach the program only through sigwait below.
  sigset_t endSignals;
  sigemptyset(&endSignals);
  sigaddset(&endSignals, SIGINT);
  sigaddset(&endSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

  // Never freed: the service's threads hold it until the process ends. The
  // window writes out the log itself; flushing standard output once more
  // could wait for ever on a reader that has stopped reading.
  auto* window = new ConsoleWindow(stdout, stderr, [](int status) { std::_Exit(status); });
  info->window = window;
  std::cout.flush();
  startService_(info);

  int signal = 0;
  while (sigwait(&endSignals, &signal) != 0) {
  }
  window->EndProgram(0);
}

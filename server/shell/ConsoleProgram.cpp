/*
 * Runs the server in the console: a console shell with the service starter is handed to the app,
 * whose Start result is returned.
 */
#include "shell/ServerApp.h"
#include "shell/ServiceStart.h"
#include "shell/ShellPrograms.h"
#include "shell/console/ConsoleShell.h"

namespace trasomat {

int RunConsoleProgram(const std::string& programName) {
  ConsoleShell shell(programName, StartService);
  return ServerApp(shell).Start();
}

}  // namespace trasomat

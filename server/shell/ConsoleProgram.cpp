#include "http/ServerThread.h"
#include "shell/ProcessEnd.h"
#include "shell/ServerApp.h"
#include "shell/ShellPrograms.h"
#include "shell/console/ConsoleShell.h"

void RunConsoleProgram(const std::string& programName) {
  ConsoleShell shell(programName, StartServerThread);
  ServerApp(shell).Start();
  EndProcess(0);
}

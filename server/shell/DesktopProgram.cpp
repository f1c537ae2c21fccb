#include <QApplication>

#include "http/ServerThread.h"
#include "shell/ProcessEnd.h"
#include "shell/ServerApp.h"
#include "shell/ShellPrograms.h"
#include "shell/desktop/DesktopDialogs.h"
#include "shell/desktop/DesktopShell.h"
#include "shell/desktop/ProgramIcons.h"

void RunDesktopProgram(int& argc, char** argv, const std::string& programName) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(programName));
  QApplication::setWindowIcon(WaitingIcon());
  // The window goes to the tray and message boxes come and go: only "&Konec" ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  DesktopDialogs dialogs;
  DesktopShell shell(dialogs, StartServerThread);
  ServerApp(shell).Start();
  // Before the application object goes: the service's threads may still be
  // waiting on the window.
  EndProcess(0);
}

/*
 * Starts the server with a Qt desktop shell when a display can be used, and returns no value when
 * no display is named or it cannot be reached. An unreachable display is first reported on stderr,
 * its texts converted from Windows-1250 to UTF-8.
 */
#include <QApplication>
#include <cstdio>

#include "DisplayProbe.h"
#include "QtTranslations.h"
#include "common/text/Cp1250.h"
#include "shell/ServerApp.h"
#include "shell/ServiceStart.h"
#include "shell/ShellPrograms.h"
#include "shell/ShellTexts.h"
#include "shell/desktop/DesktopDialogs.h"
#include "shell/desktop/DesktopShell.h"
#include "shell/desktop/ProgramIcons.h"

namespace trasomat {

std::optional<int> RunDesktopProgram(int& argc, char** argv, const std::string& programName) {
  const DisplayProbe display = ProbeDisplay();
  if (display.state == DisplayProbe::NotNamed) return std::nullopt;
  if (display.state == DisplayProbe::Unreachable) {
    std::fprintf(stderr, "%s: %s%s%s\n", programName.c_str(), Cp1250ToUtf8(ShellTexts::kNoDisplayBefore).c_str(),
                 display.name.c_str(), Cp1250ToUtf8(ShellTexts::kNoDisplayAfter).c_str());
    return std::nullopt;
  }
  // The QApplication must exist before translations, names, icons and any dialog are set up, and
  // argc is passed by reference because Qt keeps it.
  QApplication application(argc, argv);
  InstallQtTranslations(application);
  QApplication::setApplicationName(QString::fromStdString(programName));
  QApplication::setWindowIcon(WaitingIcon());
  // The window goes to the tray and message boxes come and go: only "&Konec" ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  DesktopDialogs dialogs;
  DesktopShell shell(dialogs, StartService);
  return ServerApp(shell).Start();
}

}  // namespace trasomat

#include <cstdlib>
#include <string>

#include "shell/ShellPrograms.h"

namespace {

// A desktop is there when an X11 or a Wayland display is named; a machine
// without one (a server, a service) gets the console.
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// The program's name, for the titles of its messages: the name of its file.
std::string ProgramName(const char* path) {
  const std::string whole = path != nullptr && *path != '\0' ? path : "Trasomat";
  return whole.substr(whole.find_last_of('/') + 1);
}

}  // namespace

// The command line holds no options: it is ignored.
int main(int argc, char* argv[]) {
  const std::string programName = ProgramName(argv[0]);
  if (HasDisplay()) RunDesktopProgram(argc, argv, programName);
  RunConsoleProgram(programName);
}

#include <optional>
#include <string>

#include "shell/ShellPrograms.h"

namespace {

// The program's name, for the titles of its messages: the name of its file.
std::string ProgramName(const char* path) {
  const std::string whole = path != nullptr && *path != '\0' ? path : "Trasomat";
  return whole.substr(whole.find_last_of('/') + 1);
}

}  // namespace

// The command line holds no options: it is ignored.
int main(int argc, char* argv[]) {
  const std::string programName = ProgramName(argv[0]);
  if (const std::optional<int> status = RunDesktopProgram(argc, argv, programName)) return *status;
  // A machine without a display (a server, a service) gets the console.
  return RunConsoleProgram(programName);
}

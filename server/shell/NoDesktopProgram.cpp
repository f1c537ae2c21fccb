#include "shell/ShellPrograms.h"

// Built without Qt: the program always runs in the console.
std::optional<int> RunDesktopProgram(int& /*argc*/, char** /*argv*/, const std::string& /*programName*/) {
  return std::nullopt;
}

#include "shell/ShellPrograms.h"

namespace trasomat {

// Built without Qt: the program always runs in the console.
std::optional<int> RunDesktopProgram(int& /*argc*/, char** /*argv*/, const std::string& /*programName*/) {
  return std::nullopt;
}

}  // namespace trasomat

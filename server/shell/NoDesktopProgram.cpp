#include "shell/ShellPrograms.h"

// Built without Qt: the program always runs in the console.
void RunDesktopProgram(int& /*argc*/, char** /*argv*/, const std::string& /*programName*/) {}

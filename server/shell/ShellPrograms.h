#pragma once

#include <optional>
#include <string>

// The two ways the program runs. Each returns the program's exit status.

namespace trasomat {

// Settings in the terminal, the log on standard output.
int RunConsoleProgram(const std::string& programName);

// Settings dialog, main window and tray icon on the desktop, when a display
// answers. Returns nothing at once when none is named, and after one line
// on standard error when the one named does not answer (a stale DISPLAY
// after ssh or in tmux).
std::optional<int> RunDesktopProgram(int& argc, char** argv, const std::string& programName);

}  // namespace trasomat

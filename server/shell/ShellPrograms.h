#pragma once

#include <string>

// The two ways the program runs. Both end the process themselves.

// Settings in the terminal, the log on standard output.
[[noreturn]] void RunConsoleProgram(const std::string& programName);

// Settings dialog, main window and tray icon on the desktop, when a display
// answers. Returns at once when none is named, and after one line on
// standard error when the one named does not answer (a stale DISPLAY after
// ssh or in tmux).
void RunDesktopProgram(int& argc, char** argv, const std::string& programName);

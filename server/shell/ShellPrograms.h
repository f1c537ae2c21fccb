#pragma once

#include <string>

// The two ways the program runs. Both end the process themselves.

// Settings in the terminal, the log on standard output.
[[noreturn]] void RunConsoleProgram(const std::string& programName);

// Settings dialog, main window and tray icon on the desktop.
[[noreturn]] void RunDesktopProgram(int& argc, char** argv, const std::string& programName);

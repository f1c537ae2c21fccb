#pragma once

#include <optional>
#include <string_view>

namespace trasomat {

// The options every program answers alike, as programs on Debian do: the
// usage (--help, -h) or the name and version (--version) on standard output,
// exit status 0, and nothing else done.
enum class InfoOption { kHelp, kVersion };

// The first of the arguments that asks for help or the version, if any.
std::optional<InfoOption> FindInfoOption(int argc, const char* const* argv);

// Writes what `option` asks for on standard output: `usage` (text for the
// terminal, ending in a line feed) or "PROGRAM VERSION". Returns the exit
// status, 0.
int AnswerInfoOption(InfoOption option, std::string_view programName, std::string_view usage);

// A wrong command line: "PROGRAM: MESSAGE" on one line of standard error.
// Returns the exit status, 2.
int RefuseArguments(std::string_view programName, std::string_view message);

// The exit status of a wrong command line.
inline constexpr int kExitWrongArguments = 2;

}  // namespace trasomat

/*
 * Serves the command-line options every program shares: FindInfoOption finds a help or version
 * request, whose answer AnswerInfoOption writes to standard output with status 0, and
 * RefuseArguments reports a wrong command line on standard error.
 */
#include "common/CommandLine.h"

#include <cstdio>
#include <string>

#include "common/ProgramVersion.h"

namespace trasomat {

std::optional<InfoOption> FindInfoOption(int argc, const char* const* argv) {
  // Starts at 1, past the program's own name; the first match wins, so "--version --help" answers
  // with the version.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return InfoOption::kHelp;
    if (argument == "--version") return InfoOption::kVersion;
  }
  return std::nullopt;
}

int AnswerInfoOption(InfoOption option, std::string_view programName, std::string_view usage) {
  const std::string text = option == InfoOption::kHelp
                               ? std::string(usage)
                               : std::string(programName).append(" ").append(kProgramVersion).append("\n");
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return 0;
}

int RefuseArguments(std::string_view programName, std::string_view message) {
  const std::string line = std::string(programName).append(": ").append(message).append("\n");
  std::fwrite(line.data(), 1, line.size(), stderr);
  return kExitWrongArguments;
}

}  // namespace trasomat

#include <optional>
#include <string>

#include "common/CommandLine.h"
#include "common/text/Cp1250.h"
#include "shell/ShellPrograms.h"

namespace trasomat {

namespace {

// The program's name, for the titles of its messages: the name of its file.
std::string ProgramName(const char* path) {
  const std::string whole = path != nullptr && *path != '\0' ? path : "Trasomat";
  return whole.substr(whole.find_last_of('/') + 1);
}

// Windows-1250, like every text of the server; the terminal gets it in UTF-8.
std::string Usage(const std::string& programName) {
  return "Použití: " + programName +
         " [--help | --version]\n"
         "\n"
         "Server jízdních řádů. Načte nastavení ze souboru Trasomat.ini v pracovním adresáři\n"
         "(port a soubor s jízdními řády; bez něj port 80 a Trasomat.xml), dá je potvrdit,\n"
         "zapíše je zpět a odpovídá na dotazy HTTP na tom portu. Na ploše se nastavení\n"
         "potvrzuje v dialogu; bez displeje (a v trasomat-server vždy) v terminálu a protokol\n"
         "jde na standardní výstup.\n"
         "SIGHUP znovu načte jízdní řády, SIGINT a SIGTERM server ukončí.\n"
         "\n"
         "  --help     vypíše tuto nápovědu\n"
         "  --version  vypíše verzi programu\n";
}

}  // namespace

}  // namespace trasomat

// The command line holds no options but --help and --version: anything else
// is refused before any settings are read or written.
int main(int argc, char* argv[]) {
  using namespace trasomat;
  const std::string programName = ProgramName(argv[0]);
  if (const std::optional<InfoOption> option = FindInfoOption(argc, argv)) {
    return AnswerInfoOption(*option, programName, Cp1250ToUtf8(Usage(programName)));
  }
  if (argc > 1) {
    // The argument comes from the shell in UTF-8.
    return RefuseArguments(programName, Cp1250ToUtf8("nečekaný argument ") + argv[1] +
                                            Cp1250ToUtf8("; program zná jen --help a --version"));
  }
  if (const std::optional<int> status = RunDesktopProgram(argc, argv, programName)) return *status;
  // A machine without a display (a server, a service) gets the console.
  return RunConsoleProgram(programName);
}

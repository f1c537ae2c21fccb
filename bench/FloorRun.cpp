/*
 * Runs the external floor program and collects the NAME<TAB>VALUE lines it prints into a map,
 * skipping lines that have no tab.
 */
#include "FloorRun.h"

#include <cstdio>
#include <filesystem>

namespace trasomat {

std::map<std::string, std::string> RunFloor(const std::string& timetablePath, const std::string& queriesPath,
                                            int repeat) {
  std::map<std::string, std::string> figures;
  if (!std::filesystem::exists(TRASOMAT_FLOOR_PROGRAM)) return figures;
  std::string command = std::string(TRASOMAT_FLOOR_PROGRAM) + " '" + timetablePath + "' '" + queriesPath +
                        "' --repeat " + std::to_string(repeat);
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return figures;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string text(line);
    size_t tab = text.find('\t');
    if (tab == std::string::npos) continue;
    // Drops the trailing CR/LF: for "load_ms\t12.5\n", the tab is at 7 and the last kept character
    // at 11, so the length is 4 and the value is "12.5".
    figures[text.substr(0, tab)] = text.substr(tab + 1, text.find_last_not_of("\r\n") - tab);
  }
  // A nonzero exit discards any figures already read.
  if (pclose(pipe) != 0) figures.clear();
  return figures;
}

}  // namespace trasomat

#include "shell/SettingsFile.h"

#include <cstdio>
#include <fstream>

#include "shell/PortNumbers.h"

namespace {

constexpr int kDefaultPort = 80;
constexpr char kDefaultTimetablePath[] = "Trasomat.xml";

// The first line without its line end; a CR counts as part of the line end
// only right before the LF.
std::string ReadFirstLine(std::ifstream& file) {
  std::string line;
  std::getline(file, line);
  if (!file.eof() && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

ServerSettings LoadSettingsFile(const char* fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file.is_open()) return {kDefaultPort, kDefaultTimetablePath};

  const std::string line = ReadFirstLine(file);
  const std::size_t blank = line.find(' ');
  return {LeadingInteger(line), blank == std::string::npos ? line : line.substr(blank + 1)};
}

bool SaveSettingsFile(const char* fileName, const ServerSettings& settings) {
  std::FILE* file = std::fopen(fileName, "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "%d %s", settings.port, settings.timetablePath.c_str());
  std::fclose(file);
  return true;
}

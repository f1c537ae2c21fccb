#include "shell/SettingsFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/text/DecimalNumber.h"

namespace trasomat {

namespace {

constexpr int kDefaultPort = 80;
constexpr char kDefaultTimetablePath[] = "Trasomat.xml";

// A directory of that name can be opened on Linux but holds no line to read:
// it counts as a settings file that cannot be opened.
bool CanBeRead(const std::ifstream& file, const char* fileName) {
  std::error_code error;
  return file.is_open() && !std::filesystem::is_directory(fileName, error);
}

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
  if (!CanBeRead(file, fileName)) return {kDefaultPort, kDefaultTimetablePath};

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

}  // namespace trasomat

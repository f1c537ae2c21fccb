#pragma once

#include <string>

namespace trasomat {

// The two settings of the server, as the settings file and the settings
// dialog hold them. The path is Windows-1250 text like every text of the server.
struct ServerSettings {
  int port;
  std::string timetablePath;
};

// The settings file is opened by this relative name, in the working directory.
inline constexpr char kSettingsFileName[] = "Trasomat.ini";

// Reads the first line of the file: the port as atoi reads it, the path after
// the first blank (the whole line when it has none). A file that cannot be
// opened gives port 80 and "Trasomat.xml"; nothing is validated.
ServerSettings LoadSettingsFile(const char* fileName);

// Writes "%d %s" with no line end; false only when the file cannot be opened.
bool SaveSettingsFile(const char* fileName, const ServerSettings& settings);

}  // namespace trasomat

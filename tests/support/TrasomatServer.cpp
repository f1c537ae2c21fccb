#include "TrasomatServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <stdexcept>
#include <vector>

namespace trasomat {

namespace {

// The console shell logs, among its first lines, "... Server spuštěn na portu N.".
constexpr size_t kStartLines = 10;
// How long the reasons of a failed start are waited for, line by line.
constexpr std::chrono::milliseconds kErrorWait{100};

// The port that a line of the log names as the one listened on, or 0.
int ListeningPort(const std::string& line) {
  static const std::regex listening(R"(Server spuštěn na portu (\d+)\.)");
  std::smatch found;
  return std::regex_search(line, found, listening) ? std::stoi(found[1]) : 0;
}

// Up to kStartLines lines as readLine gives them, ending with the first that
// names the port.
std::vector<std::string> ReadStartLines(const std::function<std::optional<std::string>()>& readLine) {
  std::vector<std::string> lines;
  while (lines.size() < kStartLines && (lines.empty() || ListeningPort(lines.back()) == 0)) {
    const std::optional<std::string> line = readLine();
    if (!line) break;
    lines.push_back(*line);
  }
  return lines;
}

}  // namespace

TrasomatServer::TrasomatServer(const std::string& timetablePath, int port) {
  std::string pattern = (std::filesystem::temp_directory_path() / "trasomat-server-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no directory for the server");
  directory_ = pattern;
  // The settings file: one line "port path" without a line end.
  std::ofstream(directory_ / "Trasomat.ini", std::ios::binary) << port << ' ' << timetablePath;
  program_ = std::make_unique<ProgramProcess>(TRASOMAT_PROGRAM, directory_.string());

  const std::vector<std::string> log = ReadStartLines([this] { return program_->ReadOutputLine(); });
  port_ = log.empty() ? 0 : ListeningPort(log.back());
  if (port_ == 0) {
    std::string written;
    for (const std::string& line : log) written += line + "\n";
    for (const std::string& line : ReadStartLines([this] { return program_->ReadErrorLine(kErrorWait); })) {
      written += line + "\n";
    }
    ADD_FAILURE() << "Trasomat did not start listening; it wrote:\n" << written;
  }
}

TrasomatServer::~TrasomatServer() {
  program_->Signal(SIGTERM);
  program_->WaitForEnd();
  program_.reset();  // kills it, should it not have ended
  std::filesystem::remove_all(directory_);
}

std::string SampleTimetable() { return TRASOMAT_SOURCE_DIR "/examples/Trasomat.xml"; }

}  // namespace trasomat

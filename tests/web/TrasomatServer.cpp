/*
 * Runs the real program as a child process in a new temporary directory that holds its settings
 * file. It finds the port the program listens on in the program's first output lines. Destruction
 * ends the child before the directory is removed. The file also gives the sample timetable's path
 * and a loopback port that is free when asked.
 */
#include "TrasomatServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "ProgramProcess.h"

namespace {

// The console shell logs, among its first lines, "... Server spuštěn na portu N."
constexpr int kStartLines = 10;

// Returns 0 when the process did not start, its output ended, or the start message is not among
// the first kStartLines lines. The constructor's check then fails the test.
int ListeningPort(ProgramProcess& program) {
  if (!program.Started()) return 0;
  const std::regex listening(R"(Server spuštěn na portu (\d+)\.)");
  for (int line = 0; line < kStartLines; ++line) {
    const std::optional<std::string> text = program.ReadOutputLine();
    if (!text) return 0;
    std::smatch found;
    if (std::regex_search(*text, found, listening)) return std::stoi(found[1]);
  }
  return 0;
}

}  // namespace

TrasomatServer::TrasomatServer(const std::string& timetablePath, int port) {
  std::string pattern = (std::filesystem::temp_directory_path() / "trasomat-web-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, which is why it needs the writable buffer of
  // `pattern`.
  directory_ = mkdtemp(pattern.data());
  // The settings file: one line "port path" without a line end.
  std::ofstream(directory_ / "Trasomat.ini", std::ios::binary) << port << ' ' << timetablePath;
  program_ = std::make_unique<ProgramProcess>(TRASOMAT_PROGRAM, directory_.string());
  port_ = ListeningPort(*program_);
  EXPECT_GT(port_, 0) << "Trasomat did not start listening";
}

TrasomatServer::~TrasomatServer() {
  // The child is ended first, so that the directory it runs in is removed only afterwards.
  program_.reset();
  std::filesystem::remove_all(directory_);
}

std::string SampleTimetable() { return TRASOMAT_SOURCE_DIR "/examples/Trasomat.xml"; }

// Binding port 0 lets the system pick a free port, and getsockname reads it back. Closing the
// socket leaves that port with nothing listening.
int UnusedLoopbackPort() {
  const int handle = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
  close(handle);
  return ntohs(address.sin_port);
}

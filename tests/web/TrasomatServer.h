#pragma once
// A real Trasomat serving a timetable on a loopback port, as a child process
// in a directory of its own, ended when the object goes.

#include <filesystem>
#include <memory>
#include <string>

class ProgramProcess;

class TrasomatServer {
 public:
  // Port 0 lets the system choose one. Fails the test when the server does
  // not start listening within a few seconds.
  explicit TrasomatServer(const std::string& timetablePath, int port = 0);
  ~TrasomatServer();
  TrasomatServer(const TrasomatServer&) = delete;
  TrasomatServer& operator=(const TrasomatServer&) = delete;

  int GetPort() const { return port_; }

 private:
  std::filesystem::path directory_;
  std::unique_ptr<ProgramProcess> program_;
  int port_ = 0;
};

// The sample timetable of examples/.
std::string SampleTimetable();

// A loopback port on which nothing listens.
int UnusedLoopbackPort();

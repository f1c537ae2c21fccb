#pragma once
// A real Trasomat serving a timetable on a loopback port: the program of this
// build as a child process in a directory of its own, run as a service runs
// it (no display, standard input not a terminal), and stopped with SIGTERM
// when the object goes.

#include <filesystem>
#include <memory>
#include <string>

#include "ProgramProcess.h"

namespace trasomat {

class TrasomatServer {
 public:
  // Port 0 lets the system choose one. Fails the test, with what the program
  // wrote, when it does not start listening within a few seconds.
  explicit TrasomatServer(const std::string& timetablePath, int port = 0);
  ~TrasomatServer();
  TrasomatServer(const TrasomatServer&) = delete;
  TrasomatServer& operator=(const TrasomatServer&) = delete;

  // The port it listens on; 0 when it did not start listening.
  int GetPort() const { return port_; }

 private:
  std::filesystem::path directory_;
  std::unique_ptr<ProgramProcess> program_;
  int port_ = 0;
};

// The sample timetable of examples/.
std::string SampleTimetable();

}  // namespace trasomat

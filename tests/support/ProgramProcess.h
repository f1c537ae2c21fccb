#pragma once
// A program run as a child process the way a service manager runs it: in a
// given working directory, without a display, standard input from /dev/null.
// Its standard output and error are read line by line, every wait bounded;
// it is killed when the object goes, unless it has ended.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trasomat {

class ProgramProcess {
 public:
  // Variables set on top of the environment, a display among them.
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // `arguments` follow the program's own path on its command line.
  ProgramProcess(const std::string& program, const std::string& workingDirectory, const Environment& environment = {},
                 const std::vector<std::string>& arguments = {});
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool IsStarted() const { return pid_ > 0; }

  // The next line of standard output or error, without its LF, or nothing
  // when none came in time.
  std::optional<std::string> ReadOutputLine(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  std::optional<std::string> ReadErrorLine(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  void Signal(int signal);

  // The wait status once the program has ended, or nothing if it did not in time.
  std::optional<int> WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  // A pipe from the program, with what has been read of it but not yet taken.
  struct Stream {
    int handle = -1;
    std::string unread;
  };

  static std::optional<std::string> ReadLine(Stream& stream, std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  Stream output_;
  Stream error_;
  std::optional<int> exitStatus_;
};

}  // namespace trasomat

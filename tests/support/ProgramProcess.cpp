/*
 * Runs a program as a child process and reads its standard output and error line by line, each
 * wait bounded by a deadline. The constructor prepares the environment and command line, forks,
 * and keeps the read ends of two pipes, each in a Stream whose buffer holds text read past the
 * last line taken. WaitForEnd reaps the child by polling and caches its wait status. Signal and
 * the destructor act only while no status has been cached, so a reaped child's pid is never
 * signalled. The destructor kills and reaps a child that is still running.
 */
#include "ProgramProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace trasomat {

namespace {

using Clock = std::chrono::steady_clock;

// How often the end of the program is looked for while waiting for it.
constexpr std::chrono::milliseconds kEndCheck{10};

// This process's environment without a display, with the given variables on
// top, as "NAME=value" entries.
std::vector<std::string> ChildEnvironment(const ProgramProcess::Environment& environment) {
  // Inherited variables with these names are dropped, so a given variable replaces the inherited
  // one instead of appearing twice: given {"DISPLAY", ":99"}, the child sees only DISPLAY=:99.
  std::vector<std::string> names = {"DISPLAY", "WAYLAND_DISPLAY"};
  for (const auto& [name, value] : environment) names.push_back(name);
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // An entry without '=' makes find return npos, and then the whole entry counts as its name.
    const std::string name = text.substr(0, text.find('='));
    if (std::find(names.begin(), names.end(), name) == names.end()) entries.push_back(text);
  }
  for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
  return entries;
}

}  // namespace

ProgramProcess::ProgramProcess(const std::string& program, const std::string& workingDirectory,
                               const Environment& environment, const std::vector<std::string>& arguments) {
  // Everything the child needs is made before the fork: between fork and
  // exec a threaded process may only make calls that take no lock.
  std::vector<std::string> entries = ChildEnvironment(environment);
  std::vector<char*> childEnvironment;
  // These pointers point into the strings of entries, so entries must neither change nor go away
  // until execve has run.
  for (std::string& entry : entries) childEnvironment.push_back(entry.data());
  childEnvironment.push_back(nullptr);
  // execve takes non-const char pointers; both arrays end with the null pointer it requires.
  std::vector<char*> commandLine = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) commandLine.push_back(const_cast<char*>(argument.c_str()));
  commandLine.push_back(nullptr);

  int output[2];
  int error[2];
  // With O_CLOEXEC, the child's own copies of the pipe ends close on exec. The dup2 copies on
  // descriptors 1 and 2 do not carry the flag, so they survive. If a pipe cannot be made, pid_
  // stays -1 and IsStarted is false.
  if (pipe2(output, O_CLOEXEC) != 0) return;
  if (pipe2(error, O_CLOEXEC) != 0) {
    close(output[0]);
    close(output[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(output[1], STDOUT_FILENO);
    dup2(error[1], STDERR_FILENO);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    if (chdir(workingDirectory.c_str()) == 0) execve(program.c_str(), commandLine.data(), childEnvironment.data());
    // This is reached only when chdir or execve failed. _exit skips the parent's exit handlers and
    // stdio buffers, which the child has copies of, and the wait status shows exit code 127.
    _exit(127);
  }
  // The parent drops its write ends, so a read sees end of file once the child and its descendants
  // have closed theirs.
  close(output[1]);
  close(error[1]);
  output_.handle = output[0];
  error_.handle = error[0];
  // Should the fork have failed, the pipes have no writer left and every read ends at once.
}

ProgramProcess::~ProgramProcess() {
  // waitpid after SIGKILL reaps the child, so it does not stay a zombie.
  if (pid_ > 0 && !exitStatus_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_.handle >= 0) close(output_.handle);
  if (error_.handle >= 0) close(error_.handle);
}

std::optional<std::string> ProgramProcess::ReadOutputLine(std::chrono::milliseconds timeout) {
  return ReadLine(output_, timeout);
}

std::optional<std::string> ProgramProcess::ReadErrorLine(std::chrono::milliseconds timeout) {
  return ReadLine(error_, timeout);
}

void ProgramProcess::Signal(int signal) {
  if (pid_ > 0 && !exitStatus_) kill(pid_, signal);
}

std::optional<int> ProgramProcess::WaitForEnd(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // A timeout of zero makes no waitpid call at all and only returns a status cached by an earlier
  // call. Once a status is cached, later calls return it at once.
  while (pid_ > 0 && !exitStatus_ && Clock::now() < deadline) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitStatus_ = status;
    } else {
      std::this_thread::sleep_for(kEndCheck);
    }
  }
  return exitStatus_;
}

// A line already buffered is returned without polling. Otherwise each pass polls with the time
// left, reads at most 4096 bytes and searches again. With unread "a\nb", the call returns "a" and
// keeps "b". At end of file, nothing is returned and a last piece without LF stays buffered.
std::optional<std::string> ProgramProcess::ReadLine(Stream& stream, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const size_t end = stream.unread.find('\n');
    if (end != std::string::npos) {
      std::string line = stream.unread.substr(0, end);
      stream.unread.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The time left is truncated to whole milliseconds, so less than 1 ms counts as none.
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{stream.handle, POLLIN, 0};
    // poll gives 0 on timeout and a negative value on error; both end the wait.
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t got = read(stream.handle, chunk, sizeof chunk);
    // A result of 0 is end of file: no writer is left.
    if (got <= 0) return std::nullopt;
    stream.unread.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace trasomat

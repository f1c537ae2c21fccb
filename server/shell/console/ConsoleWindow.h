#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

#include "http/ServerWindowLink.h"
#include "shell/console/LogWriter.h"

// The main window of a server without a display: log lines go to standard
// output (stamped, oldest first) through one writer of their own, error boxes
// to standard error as "CHYBA: ...". Logging never waits for the stream: a
// reader that stops reading costs log lines, which are counted, but it stops
// neither the service nor the end of the program.
class ConsoleWindow final : public ServerWindowLink {
 public:
  // `endProcess` ends the process with the given status and does not return;
  // tests record the status instead.
  using ProcessEnder = void (*)(int status);

  // How long the end of the program waits for the log to be written out.
  static constexpr std::chrono::milliseconds kLastLinesTime{200};

  ConsoleWindow(std::FILE* out, std::FILE* err, ProcessEnder endProcess)
      : log_(out), err_(err), endProcess_(endProcess) {}

  void Log(const char* text) override { log_.Add(text); }
  void SetBusy() override {}
  void SetIdle() override {}
  void ShowError(const char* text, const char* caption) override;
  void Hide() override {}
  // Only the service ends the window, after a failed start: the status tells
  // whether an error was shown.
  void End(int result) override;
  // A timetable without a line with a stop gets a warning on standard error.
  void TimetableLoaded(const Timetable& timetable, const std::string& path) override;

  // Ends the program as "&Konec" does: nothing more is logged, the lines
  // already logged get a short time to be written, and the process ends with
  // `status` without waiting for the service, whatever the stream is doing.
  void EndProgram(int status);

  // Waits until every line logged so far is written; false after `time`.
  bool WaitUntilLogWritten(std::chrono::milliseconds time) { return log_.WaitUntilWritten(time); }

 private:
  // A line on standard error, after the log lines logged before it.
  void WriteError(const std::string& cp1250);

  LogWriter log_;
  std::mutex errorMutex_;  // one error box at a time
  std::FILE* err_;
  ProcessEnder endProcess_;
  std::atomic<bool> errorShown_ = false;
};

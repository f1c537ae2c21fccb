#pragma once

#include <cstdio>
#include <mutex>

#include "http/ServerWindowLink.h"

// The main window of a server without a display: log lines go to standard
// output (stamped, oldest first, one flush per line), error boxes to standard
// error as "CHYBA: ...". Calls from any thread are handled one at a time, so a
// line is never mixed with another and is out before the caller goes on.
class ConsoleWindow final : public ServerWindowLink {
 public:
  // `endProcess` ends the process with the given status and does not return;
  // tests record the status instead.
  using ProcessEnder = void (*)(int status);

  ConsoleWindow(std::FILE* out, std::FILE* err, ProcessEnder endProcess)
      : out_(out), err_(err), endProcess_(endProcess) {}

  void Log(const char* text) override;
  void SetBusy() override {}
  void SetIdle() override {}
  void ShowError(const char* text, const char* caption) override;
  void Hide() override {}
  // Only the service ends the window, after a failed start: the status tells
  // whether an error was shown.
  void End(int result) override;
  // A timetable without a line with a stop gets a warning on standard error.
  void TimetableLoaded(const Timetable& timetable, const std::string& path) override;

  // Ends the program as "&Konec" does: nothing more is written, the process
  // ends with `status` at once, without waiting for the service.
  void EndProgram(int status);

 private:
  std::mutex mutex_;  // held while writing, and for good once the program ends
  std::FILE* out_;
  std::FILE* err_;
  ProcessEnder endProcess_;
  bool errorShown_ = false;
};

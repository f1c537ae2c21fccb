#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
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
  // How long the end of the program waits for the log to be written out.
  static constexpr std::chrono::milliseconds kLastLinesTime{200};

  // `onEnd` is called, on the service's thread, when the service ends the window.
  ConsoleWindow(std::FILE* out, std::FILE* err, std::function<void()> onEnd)
      : log_(out), err_(err), onEnd_(std::move(onEnd)) {}

  void Log(const char* text) override { log_.Add(text); }
  void RequestStarted() override {}
  void RequestEnded() override {}
  void ShowError(const char* text, const char* caption) override;
  void Hide() override {}
  // Only the service ends the window, after a failed start.
  void End(int result) override;
  // A timetable without a line with a stop gets a warning on standard error.
  void TimetableLoaded(const Timetable& timetable, const std::string& path) override;

  // 1 once an error has been shown, else 0.
  int GetExitStatus() const { return errorShown_ ? 1 : 0; }

  // The program ends: nothing more is logged, and the lines already logged
  // get kLastLinesTime to be written, whatever the stream is doing.
  void FinishLog() { log_.Finish(kLastLinesTime); }

  // Waits until every line logged so far is written; false after `time`.
  bool WaitUntilLogWritten(std::chrono::milliseconds time) { return log_.WaitUntilWritten(time); }

 private:
  // A line on standard error, after the log lines logged before it.
  void WriteError(const std::string& cp1250);

  LogWriter log_;
  std::mutex errorMutex_;  // one error box at a time
  std::FILE* err_;
  const std::function<void()> onEnd_;
  std::atomic<bool> errorShown_ = false;
};

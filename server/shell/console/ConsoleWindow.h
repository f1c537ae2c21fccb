#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "http/ServiceEvents.h"
#include "shell/console/LogWriter.h"

namespace trasomat {

// The main window of a server without a display: log lines go to standard
// output (stamped, oldest first) through one writer of their own; a failed
// start goes to standard error as "CHYBA: ..." and ends the window, and the
// warnings about a loaded timetable go there too. Logging never waits for the
// stream: a reader that stops reading costs log lines, which are counted, but
// it stops neither the service nor the end of the program.
class ConsoleWindow final : public ServiceEvents {
 public:
  // How long the end of the program waits for the log to be written out.
  static constexpr std::chrono::milliseconds kLastLinesTime{200};

  // `onEnd` is called, on the service's thread, when the service fails to start.
  ConsoleWindow(std::FILE* out, std::FILE* err, std::function<void()> onEnd)
      : log_(out), err_(err), onEnd_(std::move(onEnd)) {}

  void Log(std::string_view line) override { log_.Add(line); }
  void RequestStarted() override {}
  void RequestEnded() override {}
  void TimetableLoaded(const LoadedTimetableReport& report) override;
  void Listening(int32_t /*port*/) override {}
  void FailedToStart(std::string_view reason) override;
  void ReloadFailed(std::string_view /*reason*/) override {}  // its log line tells
  void Stopped() override {}

  // 1 once the start has failed, else 0.
  int GetExitStatus() const { return startFailed_ ? 1 : 0; }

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
  std::atomic<bool> startFailed_ = false;
};

}  // namespace trasomat

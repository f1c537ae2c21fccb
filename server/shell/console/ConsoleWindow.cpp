/*
 * Sends the service's timetable warnings and a failed start to standard error, each after the log
 * lines queued before it, one line at a time under a mutex.
 */
#include "shell/console/ConsoleWindow.h"

#include <string>

#include "common/text/Cp1250.h"
#include "shell/ShellTexts.h"

namespace trasomat {

void ConsoleWindow::TimetableLoaded(const LoadedTimetableReport& report) {
  for (const std::string& warning : report.warnings) WriteError(warning);
}

void ConsoleWindow::FailedToStart(std::string_view reason) {
  WriteError(std::string(ShellTexts::kErrorCaption) + ": " + std::string(reason));
  // The status is set before onEnd_, so the thread woken by it reads 1.
  startFailed_ = true;
  onEnd_();
}

void ConsoleWindow::WriteError(const std::string& cp1250) {
  // The log lines before it come out before it.
  log_.WaitUntilWritten(kLastLinesTime);
  const std::lock_guard lock(errorMutex_);
  const std::string line = Cp1250ToUtf8(cp1250) + '\n';
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fflush(err_);
}

}  // namespace trasomat

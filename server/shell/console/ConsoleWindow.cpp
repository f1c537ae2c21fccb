#include "shell/console/ConsoleWindow.h"

#include <string>

#include "timetable/Cp1250Text.h"

void ConsoleWindow::ShowError(const char* text, const char* caption) {
  // The log lines before the error come out before it.
  log_.WaitUntilWritten(kLastLinesTime);
  const std::lock_guard lock(errorMutex_);
  const std::string line = Cp1250ToUtf8(std::string(caption) + ": " + text) + '\n';
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fflush(err_);
  errorShown_ = true;
}

void ConsoleWindow::End(int /*result*/) {
  EndProgram(errorShown_ ? 1 : 0);
}

void ConsoleWindow::EndProgram(int status) {
  log_.Finish(kLastLinesTime);
  endProcess_(status);
}

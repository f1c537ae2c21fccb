#include "shell/console/ConsoleWindow.h"

#include <string>

#include "common/text/Cp1250.h"
#include "shell/TimetableWarning.h"

void ConsoleWindow::ShowError(const char* text, const char* caption) {
  WriteError(std::string(caption) + ": " + text);
  errorShown_ = true;
}

void ConsoleWindow::TimetableLoaded(const Timetable& timetable, const std::string& path) {
  const std::string warning = EmptyTimetableWarning(timetable, path);
  if (!warning.empty()) WriteError(warning);
}

void ConsoleWindow::WriteError(const std::string& cp1250) {
  // The log lines before it come out before it.
  log_.WaitUntilWritten(kLastLinesTime);
  const std::lock_guard lock(errorMutex_);
  const std::string line = Cp1250ToUtf8(cp1250) + '\n';
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fflush(err_);
}

void ConsoleWindow::End(int /*result*/) { onEnd_(); }

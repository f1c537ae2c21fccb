#include "shell/console/ConsoleWindow.h"

#include <ctime>
#include <string>

#include "timetable/Cp1250Text.h"
#include "shell/LogStamp.h"
#include "shell/TimetableWarning.h"

namespace {

void WriteLine(std::FILE* stream, const std::string& cp1250) {
  const std::string line = Cp1250ToUtf8(cp1250) + '\n';
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

}  // namespace

void ConsoleWindow::Log(const char* text) {
  const std::lock_guard lock(mutex_);
  WriteLine(out_, StampLogLine(text, std::time(nullptr)));
}

void ConsoleWindow::ShowError(const char* text, const char* caption) {
  const std::lock_guard lock(mutex_);
  WriteLine(err_, std::string(caption) + ": " + text);
  errorShown_ = true;
}

void ConsoleWindow::TimetableLoaded(const Timetable& timetable, const std::string& path) {
  const std::string warning = EmptyTimetableWarning(timetable, path);
  if (warning.empty()) return;
  const std::lock_guard lock(mutex_);
  WriteLine(err_, warning);
}

void ConsoleWindow::End(int /*result*/) {
  bool failed = false;
  {
    const std::lock_guard lock(mutex_);
    failed = errorShown_;
  }
  EndProgram(failed ? 1 : 0);
}

void ConsoleWindow::EndProgram(int status) {
  // Ending under the lock keeps a worker that is still logging waiting until
  // the process is gone, so no line is cut in half.
  const std::lock_guard lock(mutex_);
  std::fflush(out_);
  std::fflush(err_);
  endProcess_(status);
}

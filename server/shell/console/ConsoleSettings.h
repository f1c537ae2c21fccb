#pragma once

#include <iosfwd>

#include "shell/SettingsFile.h"

namespace trasomat {

// The settings dialog on a terminal. It shows the caption and both fields.
// When a person sits at the terminal (interactive), each field is asked for in
// turn: an empty answer keeps the value, the port is read by the dialog's rules,
// and the end of input cancels like "Storno". Otherwise the values shown are
// taken as confirmed. Reads and writes UTF-8; the settings stay Windows-1250.
class ConsoleSettings {
 public:
  ConsoleSettings(std::istream& in, std::ostream& out, bool interactive)
      : in_(in), out_(out), interactive_(interactive) {}

  // True with the confirmed values in `settings`, false when cancelled.
  bool Run(ServerSettings& settings);

 private:
  void ShowFields(const ServerSettings& settings);
  bool AskTimetablePath(ServerSettings& settings);
  bool AskPort(ServerSettings& settings);
  // Shows a field's label and value and reads the answer; false at end of input.
  bool Ask(const char* label, const std::string& value, std::string& answer);

  std::istream& in_;
  std::ostream& out_;
  bool interactive_;
};

}  // namespace trasomat

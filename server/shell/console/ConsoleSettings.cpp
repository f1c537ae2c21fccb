/*
 * Runs the settings dialog as prompts on a stream pair: Run prints the caption, then either lists
 * both fields or asks the path and then the port through Ask, which shows label and current value,
 * reads a UTF-8 line and converts it to Windows-1250. A false from either question makes Run
 * return false, but a path already answered stays stored in settings.
 */
#include "shell/console/ConsoleSettings.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "common/text/Cp1250.h"
#include "shell/PortNumbers.h"
#include "shell/ShellTexts.h"

namespace trasomat {

namespace {

constexpr char kHowToAnswer[] = "Enter ponechá hodnotu, konec vstupu (Ctrl+D) je Storno.";

// The labels stand right-aligned in one column, as in the dialog.
std::string Label(const char* label) {
  const std::string timetable = ShellTexts::kTimetableLabel;
  const std::string port = ShellTexts::kPortLabel;
  const std::size_t width = std::max(timetable.size(), port.size());
  std::string text = label;
  // The padding assumes the label is one of the two above; with labels of 12 and 9 bytes, the
  // shorter gets 3 blanks.
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

bool ConsoleSettings::Run(ServerSettings& settings) {
  out_ << Cp1250ToUtf8(ShellTexts::kSettingsCaption) << '\n';
  if (!interactive_) {
    ShowFields(settings);
    return true;
  }
  out_ << Cp1250ToUtf8(kHowToAnswer) << '\n';
  // The port is asked only when the path question was not cancelled.
  return AskTimetablePath(settings) && AskPort(settings);
}

void ConsoleSettings::ShowFields(const ServerSettings& settings) {
  out_ << Cp1250ToUtf8(Label(ShellTexts::kTimetableLabel) + ' ' + settings.timetablePath) << '\n'
       << Cp1250ToUtf8(Label(ShellTexts::kPortLabel) + ' ' + std::to_string(settings.port)) << '\n';
  out_.flush();
}

bool ConsoleSettings::AskTimetablePath(ServerSettings& settings) {
  std::string answer;
  if (!Ask(ShellTexts::kTimetableLabel, settings.timetablePath, answer)) return false;
  if (!answer.empty()) settings.timetablePath = answer;
  return true;
}

bool ConsoleSettings::AskPort(ServerSettings& settings) {
  for (;;) {
    std::string answer;
    if (!Ask(ShellTexts::kPortLabel, std::to_string(settings.port), answer)) return false;
    // An empty line keeps the current port.
    if (answer.empty()) return true;
    if (const std::optional<int> port = ParsePortText(answer)) {
      settings.port = *port;
      return true;
    }
    // An answer ParsePortText rejects prints this notice and asks again; only end of input leaves
    // the loop without a port.
    out_ << Cp1250ToUtf8(ShellTexts::kNotAnInteger) << '\n';
  }
}

bool ConsoleSettings::Ask(const char* label, const std::string& value, std::string& answer) {
  out_ << Cp1250ToUtf8(Label(label) + " [" + value + "] ") << std::flush;
  std::string line;
  // The prompt has no line end, so one is written before returning at end of input.
  if (!std::getline(in_, line)) {
    out_ << '\n';
    return false;
  }
  // Converted so the answer is held in the same encoding as the settings.
  answer = Utf8ToCp1250(line, MissingCharacter::kQuestionMark);
  return true;
}

}  // namespace trasomat

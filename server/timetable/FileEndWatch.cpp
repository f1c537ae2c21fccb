#include "timetable/FileEndWatch.h"

namespace trasomat {

namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kStopClosingTag = "</Stanice>";

std::string_view Trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

bool IsNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':';
}

// The name of the element a line opens (<Name ...> not closed on the line
// itself); empty for a declaration, a comment or a closing tag.
std::string_view OpenedElement(std::string_view text) {
  if (text.size() < 2 || text[0] != '<' || !IsNameByte(text[1]) || text.ends_with("/>")) return {};
  size_t end = 1;
  while (end < text.size() && IsNameByte(text[end])) ++end;
  return text.substr(1, end - 1);
}

bool ClosesElement(std::string_view text, std::string_view name) {
  if (!text.starts_with("</") || !text.substr(2).starts_with(name)) return false;
  const std::string_view rest = text.substr(2 + name.size());
  return !rest.empty() && (rest[0] == '>' || kBlanks.find(rest[0]) != std::string_view::npos);
}

}  // namespace

void FileEndWatch::SeeStopLine(std::string_view line) {
  rootLooked_ = true;
  lastIsCutStop_ = !Trimmed(line).ends_with(kStopClosingTag);
}

void FileEndWatch::SeeKnownLine() {
  rootLooked_ = true;
  lastIsCutStop_ = false;
}

void FileEndWatch::SeeOtherLine(std::string_view line) {
  const std::string_view text = Trimmed(line);
  if (text.empty()) return;
  lastIsCutStop_ = false;
  if (!rootLooked_) {
    const std::string_view opened = OpenedElement(text);
    if (opened.empty()) return;  // the declaration or a comment before it
    rootLooked_ = true;
    // An element closed on its own line holds nothing: it is no root.
    if (text.find("</" + std::string(opened)) == std::string_view::npos) root_ = opened;
    return;
  }
  if (!root_.empty() && !rootClosed_) rootClosed_ = ClosesElement(text, root_);
}

std::string FileEndWatch::Fault() const {
  if (lastIsCutStop_) return "poslední řádek je zastávka bez značky " + std::string(kStopClosingTag);
  if (!root_.empty() && !rootClosed_) return "chybí značka </" + root_ + "> na konci";
  return {};
}

}  // namespace trasomat

#include "timetable/LinePatterns.h"

#include <cstdint>
#include <cstring>

#include "common/TimetableFileNames.h"
#include "common/text/CharacterClass.h"
#include "common/text/JoinedText.h"

namespace trasomat {

namespace {

namespace Element = TimetableFileElement;
namespace Attribute = TimetableFileAttribute;

constexpr auto kLineTag = JoinText("<", Element::kLine);
constexpr auto kLineNumberStart = JoinText(Attribute::kLineNumber, "=\"");
constexpr auto kStopTag = JoinText("<", Element::kStop);
constexpr auto kNoteTag = JoinText("<", Element::kNote, ">");
constexpr auto kChangeTimeTag = JoinText("<", Element::kChangeTime);
constexpr auto kMinutesStart = JoinText(Attribute::kMinutes, "=\"");

// A cursor over one line with the scanf directives the patterns use. Like
// scanf it reads the line as text, up to its first NUL byte.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

  size_t Position() const { return pos_; }
  void Restore(size_t position) { pos_ = position; }

  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }

  bool Literal(std::string_view expected) {
    if (text_.size() - pos_ < expected.size() ||
        std::memcmp(text_.data() + pos_, expected.data(), expected.size()) != 0) {
      return false;
    }
    pos_ += expected.size();
    return true;
  }

  // A literal of one byte, the commonest kind.
  bool Byte(char expected) {
    if (pos_ >= text_.size() || text_[pos_] != expected) return false;
    ++pos_;
    return true;
  }

  // %[^stop]: at least one byte other than stop, up to stop or the line end.
  std::optional<std::string_view> CaptureUntil(char stop) {
    size_t end = text_.find(stop, pos_);
    if (end == std::string_view::npos) end = text_.size();
    if (end == pos_) return std::nullopt;
    std::string_view captured = text_.substr(pos_, end - pos_);
    pos_ = end;
    return captured;
  }

  // %d. Values beyond any real time saturate instead of overflowing.
  std::optional<int64_t> Integer() {
    SkipSpace();
    bool negative = false;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
      negative = text_[pos_] == '-';
      ++pos_;
    }
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) return std::nullopt;
    int64_t value = 0;
    for (; pos_ < text_.size() && IsDigit(text_[pos_]); ++pos_) {
      if (value < kSaturation) value = value * 10 + (text_[pos_] - '0');
    }
    return negative ? -value : value;
  }

 private:
  static constexpr int64_t kSaturation = 100'000'000;
  std::string_view text_;
  size_t pos_ = 0;
};

MinuteOfDay ToMinutes(int64_t hours, int64_t minutes) {
  int64_t total = hours * 60 + minutes;
  if (total > INT32_MAX) return INT32_MAX;
  if (total < INT32_MIN) return INT32_MIN;
  return static_cast<MinuteOfDay>(total);
}

// KEY="h:m" with the scanner left after the closing quotation mark, or the
// scanner unmoved and no time. Inlined, so that the key is compared as the
// constant it is.
[[gnu::always_inline]] inline std::optional<MinuteOfDay> MatchTime(Scanner& scanner, std::string_view key) {
  size_t start = scanner.Position();
  if (scanner.Literal(key) && scanner.Literal("=\"")) {
    std::optional<int64_t> hours = scanner.Integer();
    if (hours && scanner.Byte(':')) {
      std::optional<int64_t> minutes = scanner.Integer();
      if (minutes && scanner.Byte('"')) return ToMinutes(*hours, *minutes);
    }
  }
  scanner.Restore(start);
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> MatchLineHeader(std::string_view line) {
  Scanner scanner(line);
  scanner.SkipSpace();
  if (!scanner.Literal(kLineTag)) return std::nullopt;
  scanner.SkipSpace();
  if (!scanner.Literal(kLineNumberStart)) return std::nullopt;
  return scanner.CaptureUntil('"');
}

std::optional<std::string_view> MatchStopName(std::string_view line) {
  Scanner scanner(line);
  scanner.SkipSpace();
  if (!scanner.Literal(kStopTag) || !scanner.CaptureUntil('>') || !scanner.Byte('>')) {
    return std::nullopt;
  }
  return scanner.CaptureUntil('<');
}

std::optional<StopLine> MatchStopLine(std::string_view line) {
  Scanner scanner(line);
  scanner.SkipSpace();
  if (!scanner.Literal(kStopTag)) return std::nullopt;
  size_t afterTag = scanner.Position();
  scanner.SkipSpace();

  StopLine stop;
  if (std::optional<MinuteOfDay> arrival = MatchTime(scanner, Attribute::kArrival)) {
    stop.arrival = *arrival;
    stop.timeOutOfRange = *arrival < 0 || *arrival > kLatestTime;
    scanner.SkipSpace();
  }
  if (std::optional<MinuteOfDay> departure = MatchTime(scanner, Attribute::kDeparture)) {
    stop.departure = *departure;
    stop.timeOutOfRange = stop.timeOutOfRange || *departure < 0 || *departure > kLatestTime;
  }
  // The times hold no '>', so this is the line's first '>' after the tag.
  bool attributesBeforeName = scanner.Position() > afterTag;
  if (scanner.Byte('>')) {
    stop.name = scanner.CaptureUntil('<');
    stop.nameIsStopName = attributesBeforeName;
  }
  return stop;
}

std::optional<std::string_view> MatchNote(std::string_view line) {
  Scanner scanner(line);
  scanner.SkipSpace();
  if (!scanner.Literal(kNoteTag)) return std::nullopt;
  return scanner.CaptureUntil('<');
}

std::optional<ChangeTimeLine> MatchChangeTime(std::string_view line) {
  Scanner scanner(line);
  scanner.SkipSpace();
  if (!scanner.Literal(kChangeTimeTag)) return std::nullopt;
  scanner.SkipSpace();
  if (!scanner.Literal(kMinutesStart)) return std::nullopt;
  std::optional<int64_t> minutes = scanner.Integer();
  if (!minutes || !scanner.Byte('"')) return std::nullopt;
  ChangeTimeLine change{*minutes, std::nullopt};
  if (scanner.Byte('>')) change.station = scanner.CaptureUntil('<');
  return change;
}

}  // namespace trasomat

#pragma once

#include <optional>
#include <string_view>

#include "timetable/Minutes.h"

// The three kinds of timetable line, recognised at the start of a line in the
// manner of the scanf family: a blank in a pattern matches any run of white
// space (also none), %[^x] captures at least one byte other than x, %d reads
// an optionally signed decimal integer after optional white space, and a NUL
// byte ends the line's text. Captures are views into the line.

namespace trasomat {

// <Linka cislo="NUMBER": the line number, up to the next quotation mark.
std::optional<std::string_view> MatchLineHeader(std::string_view line);

// <Stanice ...>NAME: the name after the first '>' of the line, for the first
// pass. Needs at least one byte between <Stanice and '>'.
std::optional<std::string_view> MatchStopName(std::string_view line);

// The latest time a timetable may write, 9999:59; later times, and times
// before 0:00, would take the day counting of a ride out of range.
constexpr MinuteOfDay kLatestTime = 9999 * 60 + 59;

// <Stanice prijezd="h:m" odjezd="h:m">NAME, both times optional, in this order.
struct StopLine {
  MinuteOfDay arrival = kNoTime;
  MinuteOfDay departure = kNoTime;
  std::optional<std::string_view> name;  // empty when the name part cannot be read
  bool timeOutOfRange = false;           // a time read lies outside 0:00 to kLatestTime
  // The name is the one MatchStopName reads from the line: something stands
  // between <Stanice and the '>' before it.
  bool nameIsStopName = false;
};
std::optional<StopLine> MatchStopLine(std::string_view line);

// <Poznamka>TEXT: the note, up to the next '<'.
std::optional<std::string_view> MatchNote(std::string_view line);

// The longest change time a timetable may give, a day.
constexpr int32_t kLongestChange = 1440;

// <Prestup minut="N">NAME: the change time at a station; <Prestup minut="N"
// followed by anything else: the change time of every station without one of
// its own.
struct ChangeTimeLine {
  int64_t minutes;
  std::optional<std::string_view> station;  // none for the default
};
std::optional<ChangeTimeLine> MatchChangeTime(std::string_view line);

}  // namespace trasomat

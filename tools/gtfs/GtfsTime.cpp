/*
 * Parses and formats GTFS times and dates. Digits checks a bounded run of ASCII digits, ParseDate
 * turns YYYYMMDD into a checked calendar date for both ParseServiceDate and IsGtfsDate, and
 * ParseGtfsTime and FormatMinutes convert between H:MM:SS text and seconds.
 */
#include "gtfs/GtfsTime.h"

#include <chrono>

#include "gtfs/GtfsModel.h"

namespace trasomat::gtfs {

namespace {

// Digits only, at most `maxDigits` of them, at least one.
std::optional<int32_t> Digits(std::string_view text, size_t maxDigits) {
  // The length bound keeps the value in int32 range: three hour digits give at most 999.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  std::optional<int32_t> year = Digits(text.substr(0, 4), 4);
  std::optional<int32_t> month = Digits(text.substr(4, 2), 2);
  std::optional<int32_t> day = Digits(text.substr(6, 2), 2);
  if (!year || !month || !day) return std::nullopt;
  std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                   std::chrono::day(static_cast<unsigned>(*day))};
  // Rejects digits that name no real day, such as month 13 or day 31 of a 30-day month.
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace

std::optional<int32_t> ParseGtfsTime(std::string_view text) {
  if (text.empty()) return kNoSeconds;
  size_t firstColon = text.find(':');
  // The text must read hours, a colon, two digits, a colon and two digits: "9:05:00" has its first
  // colon at 1 and length 7, "25:10:00" at 2 and length 8.
  if (firstColon == std::string_view::npos || text.size() != firstColon + 6 || text[firstColon + 3] != ':') {
    return std::nullopt;
  }
  std::optional<int32_t> hours = Digits(text.substr(0, firstColon), 3);
  std::optional<int32_t> minutes = Digits(text.substr(firstColon + 1, 2), 2);
  std::optional<int32_t> seconds = Digits(text.substr(firstColon + 4, 2), 2);
  if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59) return std::nullopt;
  int32_t total = *hours * 3600 + *minutes * 60 + *seconds;
  // Three hour digits pass the shape check, so the week limit caps them: "167:59:59" gives 604799
  // and is kept, while "168:00:00" is refused.
  if (total > kLatestSeconds) return std::nullopt;
  return total;
}

// Seconds are dropped, as a printed timetable shows a departure at 10:00:45 as 10:00.
std::string FormatMinutes(int32_t seconds) {
  // 90645 seconds make 1510 minutes, written "25:10" with the 45 seconds dropped.
  int32_t minutes = seconds / 60;
  std::string text = std::to_string(minutes / 60) + ':';
  if (minutes % 60 < 10) text += '0';
  return text + std::to_string(minutes % 60);
}

std::optional<ServiceDate> ParseServiceDate(std::string_view text) {
  std::optional<std::chrono::year_month_day> date = ParseDate(text);
  if (!date) return std::nullopt;
  std::chrono::weekday weekday{std::chrono::sys_days(*date)};
  // ISO numbers the days from Monday 1 to Sunday 7, so subtracting 1 gives 0 for Monday.
  return ServiceDate{std::string(text), static_cast<int>(weekday.iso_encoding()) - 1};
}

bool IsGtfsDate(std::string_view text) { return ParseDate(text).has_value(); }

}  // namespace trasomat::gtfs

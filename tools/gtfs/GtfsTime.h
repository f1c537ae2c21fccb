#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trasomat::gtfs {

// Times of GTFS are H:MM:SS or HH:MM:SS after midnight of the service date,
// past 24:00:00 for trips that run after midnight. Empty means no time.
// Returns the seconds, kNoSeconds for an empty field, nothing when malformed.
std::optional<int32_t> ParseGtfsTime(std::string_view text);

// The latest time accepted: a week after the service date's midnight.
constexpr int32_t kLatestSeconds = 7 * 24 * 3600 - 1;

// "H:MM" for the timetable file, hours past 23 kept (25:10).
std::string FormatMinutes(int32_t seconds);

// A service date YYYYMMDD.
struct ServiceDate {
  std::string text;  // the eight digits
  int weekday;       // 0 Monday to 6 Sunday
};
std::optional<ServiceDate> ParseServiceDate(std::string_view text);

// Eight digits forming a real date, as calendar.txt and calendar_dates.txt write them.
bool IsGtfsDate(std::string_view text);

}  // namespace trasomat::gtfs

#pragma once
// Times of day as the server writes them, as people type them and as the
// page shows them. A minute counted from midnight of the day a search asks
// for may lie on another day: 1450 is 0:10 of the next day, -20 is 23:40 of
// the day before.

#include <optional>
#include <string>
#include <string_view>

namespace trasomat::web {

inline constexpr int kMinutesPerDay = 1440;

// Minutes since midnight of "H:MM" or "HH:MM"; hours up to 47, as timetables
// write runs past midnight (24:30). Nothing for any other text.
std::optional<int> ClockMinutes(std::string_view clock);
// The same of a time the server's document may leave out: nothing when it is
// missing. (Not an overload of the above: a string literal or a std::string
// would fit both.)
std::optional<int> OptionalClockMinutes(const std::optional<std::string>& clock);

// A time of day typed by a person, from 0:00 to 24:00: "7:05", "07:05",
// "7.05" and "7,05", or digits alone as a phone's number pad types them: "705",
// "0705", and "7" for 7:00. Nothing for any other text.
std::optional<int> TypedTime(std::string_view text);

// "7:05": the time of day of a minute of any day.
std::string FormatClock(int minute);

// The time a search asks for, 0:00 to 24:00, as the rider reads it back:
// 24:00 is the end of the day asked, not 0:00 of it.
std::string FormatAskedTime(int minute);

// The time of day of a minute of any day, 0 to 1439.
int TimeOfDay(int minute);

// The day of a minute: 0 for the day asked for, 1 for the next, -1 for the
// one before.
int DayOf(int minute);

// The first minute at or after `earliest` whose time of day is that of
// `clockMinutes` (which may be 24:30 or later).
int NextAt(int clockMinutes, int earliest);

}  // namespace trasomat::web

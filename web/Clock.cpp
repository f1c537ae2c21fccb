/*
 * Turns clock text into minutes and minutes back into clock text, with day arithmetic on top.
 * ClockMinutes and TypedTime both end in HoursAndMinutes; TypedTime first decides where the hours
 * end and then caps the result at 24:00. TimeOfDay, DayOf and NextAt all rest on FloorDivide, so
 * minutes before midnight of the asked day fall on day -1.
 */
#include "Clock.h"

#include <algorithm>

#include "common/text/CharacterClass.h"
#include "common/text/DecimalNumber.h"

namespace trasomat::web {

namespace {

constexpr int kLatestHour = 47;
constexpr int kLastTypedMinute = 24 * 60;  // 24:00 is still the day asked for

// Rounds toward minus infinity, where "/" would round toward zero: -20 by 1440 gives -1, not 0,
// and -1440 gives -1 as well.
int FloorDivide(int minute, int divisor) { return minute >= 0 ? minute / divisor : -((-minute - 1) / divisor) - 1; }

bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

std::optional<int> HoursAndMinutes(std::string_view hours, std::string_view minutes) {
  // The digit check runs before ParseWhole, so a sign or a space is refused. Hours take one or two
  // digits and minutes exactly two.
  if (hours.empty() || hours.size() > 2 || minutes.size() != 2 || !AllDigits(hours) || !AllDigits(minutes)) {
    return std::nullopt;
  }
  const std::optional<int> hour = ParseWhole<int>(hours, 0, kLatestHour);
  const std::optional<int> minute = ParseWhole<int>(minutes, 0, 59);
  if (!hour || !minute) return std::nullopt;
  return *hour * 60 + *minute;
}

}  // namespace

std::optional<int> ClockMinutes(std::string_view clock) {
  const std::size_t colon = clock.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return HoursAndMinutes(clock.substr(0, colon), clock.substr(colon + 1));
}

std::optional<int> OptionalClockMinutes(const std::optional<std::string>& clock) {
  return clock ? ClockMinutes(*clock) : std::nullopt;
}

std::optional<int> TypedTime(std::string_view text) {
  std::optional<int> minute;
  const std::size_t separator = text.find_first_of(":.,");
  if (separator != std::string_view::npos) {
    minute = HoursAndMinutes(text.substr(0, separator), text.substr(separator + 1));
  } else if (text.size() <= 2) {
    minute = HoursAndMinutes(text, "00");
  } else {
    // The last two digits are the minutes: "705" and "0705" are 7:05.
    minute = HoursAndMinutes(text.substr(0, text.size() - 2), text.substr(text.size() - 2));
  }
  // HoursAndMinutes lets hours run to 47; only here is a typed time held to 1440, so "24:00"
  // passes and "24:01" does not.
  if (!minute || *minute > kLastTypedMinute) return std::nullopt;
  return minute;
}

std::string FormatClock(int minute) {
  const int timeOfDay = TimeOfDay(minute);
  const int minutes = timeOfDay % 60;
  return std::to_string(timeOfDay / 60) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
}

std::string FormatAskedTime(int minute) { return minute == kLastTypedMinute ? "24:00" : FormatClock(minute); }

// -20 gives -20 - (-1 × 1440) = 1420, which is 23:40.
int TimeOfDay(int minute) { return minute - FloorDivide(minute, kMinutesPerDay) * kMinutesPerDay; }

int DayOf(int minute) { return FloorDivide(minute, kMinutesPerDay); }

// 0:30 after earliest 1400: TimeOfDay(30 - 1400) = 70, so the result is 1470, 0:30 of the next
// day.
int NextAt(int clockMinutes, int earliest) { return earliest + TimeOfDay(clockMinutes - earliest); }

}  // namespace trasomat::web

#pragma once

#include <string>
#include <string_view>

#include "TestFiles.h"
#include "search/IndexedTimetable.h"
#include "search/Journey.h"
#include "timetable/Timetable.h"

namespace trasomat {

// Loads a timetable written inline in a test, with its routes or without;
// fails the test when it does not load.
void LoadTimetableText(Timetable& timetable, std::string_view text);
void LoadTimetableText(IndexedTimetable& timetable, std::string_view text);

// The station of exactly this name; fails the test when there is none.
StationIndex Station(const Timetable& timetable, std::string_view name);

// The query between stations of these names; no via station for nullptr.
JourneyQuery QueryByNames(const Timetable& timetable, std::string_view from, std::string_view to, MinuteOfDay departure,
                          int32_t transfers, const char* via = nullptr);

// A journey as golden text: one ride a line, "LINE: FROM -> TO".
std::string DescribeJourney(const Timetable& timetable, const Journey& journey);
// The stops each ride of a journey shows, as positions in its line's stop
// list: "FIRST..LAST" a ride, space-separated.
std::string DescribeShownStops(const Journey& journey);

}  // namespace trasomat

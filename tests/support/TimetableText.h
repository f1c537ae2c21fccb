#pragma once

#include <string>
#include <string_view>

#include "TestFiles.h"
#include "timetable/Timetable.h"

// Loads a timetable written inline in a test; fails the test when it does not load.
void LoadTimetableText(Timetable& timetable, std::string_view text);

// Journeys as golden text: one ride a line, "LINE: FROM -> TO".
std::string DescribeRides(const Timetable& timetable, const struct Ride* rides, int count);

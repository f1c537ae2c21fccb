#pragma once

#include <cstdint>

#include "timetable/Timetable.h"

// One leg of a journey: a line ridden from one station to another.
struct Ride {
  int32_t line;
  int32_t boarding;
  int32_t alighting;
};

constexpr int32_t kMaxTransfers = 10;
constexpr int32_t kMaxRides = kMaxTransfers + 1;

// Finds the journey from start to destination, leaving at or after departure
// (0..1440), with at most `transfers` changes (above 10 counts as 10) and, when
// via is not -1, passing through via. Of the journeys explored it returns the
// one that arrives earliest counted across days, and of equally early ones the
// one with the fewest rides.
//
// Returns the number of rides written to rides[0..n-1] in travel order (rides
// must have room for min(transfers, 10) + 1), or -1 when there is no journey;
// rides is then left as it was.
int32_t FindJourney(int32_t start, int32_t via, int32_t destination, MinuteOfDay departure,
                    int32_t transfers, const Timetable& timetable, Ride* rides);

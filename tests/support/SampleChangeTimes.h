#pragma once

#include <string>

#include "timetable/Timetable.h"

// Change time lines for a network that has none: a default of 2 minutes, and
// every third station one of its own, from 0 to 6 minutes. Put before the
// network's own lines, they make the same network with change times, for the
// tests and the benchmark.
std::string SampleChangeTimes(const Timetable& timetable);

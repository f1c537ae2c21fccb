#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "timetable/Timetable.h"

namespace trasomat {

// Change time lines for a network that has none: a default of 2 minutes, and
// every third station one of its own, from 0 to 6 minutes. Put before the
// network's own lines, they make the same network with change times, for the
// tests and the benchmark.
std::string SampleChangeTimes(const Timetable& timetable);

// "NAME+changes" names the network NAME with these change times: the NAME of
// such a name, nothing for any other.
std::optional<std::string> NetworkGivenChangeTimes(std::string_view name);

}  // namespace trasomat

#pragma once

#include <cstdint>

namespace trasomat {

// A time of day in minutes since midnight. Stop times keep the value written in
// the timetable (24:30 is 1470); -1 stands for "no time".
using MinuteOfDay = int32_t;
constexpr MinuteOfDay kNoTime = -1;
constexpr int32_t kMinutesPerDay = 1440;

}  // namespace trasomat

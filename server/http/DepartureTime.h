#pragma once

#include <cstdint>
#include <string_view>

#include "timetable/Timetable.h"

namespace trasomat {

// Reads the time of day of the search parameter `odjezd` in one of its forms,
// tried in this order: "12:30", "12%3A30" (a percent-encoded colon, upper-case
// A), "12h30", and, for a value of exactly four bytes, "1230". Anything after
// the minutes is ignored. Neither hours nor minutes are bounded here: the
// result is hours * 60 + minutes (held within 32 bits), checked by the caller.
bool ReadDepartureTime(std::string_view value, int32_t& minute);

}  // namespace trasomat

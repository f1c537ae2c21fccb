#pragma once

#include "documents/ResponseBuffer.h"
#include "timetable/Timetable.h"

namespace trasomat {

// Appends a stored time as hours and minutes, "%02d:%02d" of time div 60 and
// time mod 60, as the documents print stop times: 425 gives 07:05, 1470
// gives 24:30. Cheaper than the C library's formatting, with the same bytes.
void AppendClockTime(ResponseBuffer& buffer, MinuteOfDay time);

}  // namespace trasomat

#pragma once

#include <string>

#include "common/Result.h"
#include "timetable/LoadDemands.h"
#include "timetable/Timetable.h"

namespace trasomat {

// The one way from a timetable file to a Timetable (TimetableReader does the
// reading). `path` is in Windows-1250; on failure the message for the user
// (Windows-1250).
Result<Timetable> LoadTimetable(const std::string& path, const LoadDemands& demands = {});

}  // namespace trasomat

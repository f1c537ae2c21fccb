#pragma once

#include <string>

namespace trasomat {

// Writes a city-size timetable (about 150 MB: bus_bk three times, subway
// twice and lirr once) from the shared networks in `dataFolder`, and a query
// file for it. Each copy gets its own station names and line numbers, except
// the stations whose name hashes to a tenth of all, where the copies meet, and
// runs 7 minutes later than the copy before. The same inputs give the same
// bytes. Returns false when a network is missing.
bool WriteCityTimetable(const std::string& dataFolder, const std::string& timetablePath,
                        const std::string& queriesPath);

}  // namespace trasomat

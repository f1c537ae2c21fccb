#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace trasomat {

// Writes a small random timetable file that holds what makes searches hard:
// several runs of one stop pattern that overtake or tie, runs past midnight
// written both as 24:xx and as 0:xx, lines calling at a station twice, stops
// without times or with only one of them, equal departure minutes, a line
// number in two blocks, stations no line serves, and times that step back.
std::string RandomTimetableText(std::mt19937& random);

}  // namespace trasomat

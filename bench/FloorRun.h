#pragma once

#include <map>
#include <string>

namespace trasomat {

// Runs the floor (the minimal connection scan built from ../shared/bench) on
// a timetable file and its queries, and returns the figures it prints by
// name; empty when the floor is not there or fails.
std::map<std::string, std::string> RunFloor(const std::string& timetablePath, const std::string& queriesPath,
                                            int repeat);

}  // namespace trasomat

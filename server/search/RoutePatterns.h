#pragma once

#include "search/RouteData.h"
#include "search/UnrolledLines.h"

namespace trasomat {

class Timetable;

// Groups the boardable lines into routes and lays out the routes' stops and
// cells in `data`. Lines that call at the same stations in the same way (the
// same stops with and without times, boardable at the same stops) form a
// pattern, and a pattern is split into routes whose runs never tie or
// overtake: run after run, every time at every stop is strictly later, and
// the last run of a day is strictly earlier than the first run of the next
// day.
void AddRoutes(const Timetable& timetable, const UnrolledLines& lines, RouteData& data);

}  // namespace trasomat

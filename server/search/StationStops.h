#pragma once

#include "search/RouteData.h"

namespace trasomat {

class Timetable;

// Indexes the routes in `data` by station, the boardable stops and the
// stops with a time, and every line's departure entries in the order a
// search goes through them.
void IndexStationStops(const Timetable& timetable, RouteData& data);

}  // namespace trasomat

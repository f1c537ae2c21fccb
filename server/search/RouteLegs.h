#pragma once

#include "search/RouteData.h"

namespace trasomat {

// Indexes in `data` every hop of every route from its first boardable stop
// on, between stops with a time, by the station it ends at, each from-station
// once with the least time of its runs: from leaving the one stop (or
// reaching it, when it has no departure) to reaching the next. Only when
// rides never go back, as only then do hops add up to a least time from a
// station to another; else no station has legs.
void IndexLegs(int32_t stationCount, RouteData& data);

}  // namespace trasomat

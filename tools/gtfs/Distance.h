#pragma once

#include "gtfs/GtfsModel.h"

namespace trasomat::gtfs {

// The distance in metres between two stops that both have a position, as the
// crow flies; exact enough for the few hundred metres across a station.
double DistanceMeters(const Stop& a, const Stop& b);

}  // namespace trasomat::gtfs

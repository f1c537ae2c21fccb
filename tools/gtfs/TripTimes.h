#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gtfs/GtfsModel.h"
#include "gtfs/MessageCounts.h"

namespace trasomat::gtfs {

// Makes one trip's stop times (sorted by stop_sequence) fit for the
// timetable: a stop with only one of its two times gets it for both, stops
// between two timed stops without any time get times spaced evenly between
// them, as GTFS asks of its readers. Returns why the trip cannot be written
// (a warning's words), or nothing.
std::optional<CountedWords> CompleteTripTimes(std::span<StopTimeRow> stops, uint64_t& interpolated);

// The stops of a trip that carry passengers: from the first where someone
// may board to the last where someone may alight. Nothing when there is no
// such pair, the trip carries nobody.
struct CarryingStops {
  size_t first;
  size_t last;
};
std::optional<CarryingStops> FindCarryingStops(std::span<const StopTimeRow> stops);

}  // namespace trasomat::gtfs

#pragma once

#include <string>
#include <vector>

#include "gtfs/GtfsModel.h"
#include "gtfs/Report.h"
#include "gtfs/Runs.h"
#include "gtfs/TextConverter.h"

namespace trasomat::gtfs {

// Places with the same name this close together are one station: the two
// sides of a street, the platforms of a station the feed left without parent.
constexpr double kSamePlaceMeters = 200;

// The station name of every place the runs call at, indexed by stop; empty
// for the rest. A place is a stop or, for a stop with a parent_station, that
// station. Near places whose names differ only in blanks or case are one
// station, under the spelling most of them have. Stations of one name (but
// for blanks and case) that lie apart carry the routes that call there, as
// in "103 St (1)" and "103 St (6)", or where that does not tell them apart
// the stop code (or stop_id) of their first stop, as in "Main St [1234]", so
// that every station name stands for one place.
std::vector<std::string> NameStations(const GtfsModel& model, const std::vector<Run>& runs, TextConverter& text,
                                      Report& report);

}  // namespace trasomat::gtfs

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the conversion keeps of a GTFS feed: the names of everything a run
// shows, and the stop times of the trips that run on the chosen date.

namespace trasomat::gtfs {

constexpr int32_t kNoSeconds = -1;  // an empty arrival or departure time

// Feed ids to positions; looked up by string_view without a copy.
struct IdHash {
  using is_transparent = void;
  size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
};
using IdMap = std::unordered_map<std::string, int32_t, IdHash, std::equal_to<>>;

struct Agency {
  std::string id;
  std::string name;
};

struct Route {
  std::string id;
  std::string agencyId;  // the feed's only agency when the column is empty
  std::string shortName;
  std::string longName;
};

// A trip that runs on the date, on a route that was asked for.
struct Trip {
  std::string id;
  int32_t route;
  std::string shortName;
  std::string headsign;
};

struct Stop {
  std::string id;
  std::string code;
  std::string name;
  std::string parentId;
  int32_t place = -1;  // the stop itself, or its parent station
  uint32_t row = 0;    // in stops.txt, for messages
  bool hasPosition = false;
  double latitude = 0;
  double longitude = 0;
};

// A trip of frequencies.txt runs every `headway` seconds from `start` while
// the start stays before `end`; its stop times only give the spacing.
struct Frequency {
  int32_t trip;
  int32_t start;
  int32_t end;
  int32_t headway;
  uint32_t row;  // in frequencies.txt, for messages
};

inline uint64_t CountRuns(const Frequency& frequency) {
  if (frequency.end <= frequency.start) return 0;
  const auto span = static_cast<uint64_t>(frequency.end - frequency.start);
  const auto headway = static_cast<uint64_t>(frequency.headway);
  return (span + headway - 1) / headway;
}

// A row of transfers.txt with transfer_type 2: a change from one stop to the
// other takes at least `seconds`.
struct MinimumTransfer {
  int32_t fromStop;
  int32_t toStop;
  int32_t seconds;
  uint32_t row;  // in transfers.txt, for messages
};

// One stop_times.txt row of a running trip, in seconds after midnight of the
// service date (25:10:00 is 90600).
struct StopTimeRow {
  int32_t trip;
  uint32_t sequence;
  int32_t stop;
  int32_t arrival;
  int32_t departure;
  uint32_t row;    // the row in stop_times.txt, for messages
  bool noPickup;   // pickup_type 1: nobody boards here
  bool noDropOff;  // drop_off_type 1: nobody alights here
};

// A stop where nobody boards or alights: the vehicle passes it.
inline bool IsPassedOnly(const StopTimeRow& stop) { return stop.noPickup && stop.noDropOff; }

struct GtfsModel {
  std::vector<Agency> agencies;
  std::vector<Route> routes;
  IdMap routeIndex;  // -1 for routes left out
  std::vector<Trip> trips;
  IdMap tripIndex;  // -1 for trips that do not run
  std::vector<Stop> stops;
  IdMap stopIndex;
  std::vector<Frequency> frequencies;
  std::vector<MinimumTransfer> minimumTransfers;
  std::vector<StopTimeRow> stopTimes;
  uint64_t tripsInFeed = 0;
  uint64_t stopTimesInFeed = 0;
};

}  // namespace trasomat::gtfs

/*
 * Reads agency.txt, routes.txt, trips.txt and frequencies.txt into the GtfsModel, one TableReader
 * per table. Each reader binds its columns in OnHeader and then fills the model row by row,
 * holding references to the caller's model and options, so it must not outlive them. Routes look
 * up agencies, trips look up routeIndex and frequencies look up tripIndex, so each table has to be
 * read after the table it refers to. Routes and trips that are filtered out still get an index
 * entry of -1. A later row that names one of them is then dropped quietly instead of failing as an
 * unknown reference.
 */
#include <algorithm>

#include "common/text/DecimalNumber.h"
#include "gtfs/CsvTable.h"
#include "gtfs/FeedTables.h"
#include "gtfs/GtfsTime.h"
#include "gtfs/Report.h"

namespace trasomat::gtfs {

namespace {

class AgencyReader : public TableReader {
 public:
  explicit AgencyReader(GtfsModel& model) : model_(model) {}

  Result<void> OnHeader(const CsvColumns& columns) override {
    // Only agency_name has to be present; without an agency_id column, an agency is stored with
    // whatever GetField gives for an unbound column.
    return columns.Bind({{"agency_name", &name_}}, {{"agency_id", &id_}});
  }

  Result<void> OnRow(const CsvRow& row) override {
    model_.agencies.push_back(Agency{std::string(row.GetField(id_)), std::string(row.GetField(name_))});
    return {};
  }

 private:
  GtfsModel& model_;
  int id_ = -1, name_ = -1;
};

class RouteReader : public TableReader {
 public:
  RouteReader(const ConvertOptions& options, GtfsModel& model) : options_(options), model_(model) {}

  Result<void> OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"route_id", &id_}, {"route_type", &type_}},
                        {{"agency_id", &agency_}, {"route_short_name", &shortName_}, {"route_long_name", &longName_}});
  }

  // route_type is checked even for routes the filter will drop.
  Result<void> OnRow(const CsvRow& row) override {
    std::string_view id = row.GetField(id_), typeText = row.GetField(type_);
    const std::optional<int> type = ParseWhole<int>(typeText);
    if (!type) return Fail("bad route_type \"" + std::string(typeText) + "\"");
    // The duplicate check comes before filtering, so a repeated route_id fails even when both
    // copies would be dropped.
    if (model_.routeIndex.contains(id)) return Fail("route_id \"" + std::string(id) + "\" appears twice");
    std::string agency(row.GetField(agency_));
    // With exactly one agency, an empty agency_id means that agency. With several agencies, the
    // empty id is kept and not checked against agency.txt.
    if (agency.empty() && model_.agencies.size() == 1) agency = model_.agencies[0].id;
    if (!agency.empty() && !KnownAgency(agency)) return Fail(UnknownReference("agency_id", agency));

    int32_t index = -1;
    // A dropped route still enters routeIndex with -1, so its trips are recognised and dropped
    // instead of being refused.
    if (Wanted(agency, *type)) {
      index = static_cast<int32_t>(model_.routes.size());
      model_.routes.push_back(
          Route{std::string(id), agency, std::string(row.GetField(shortName_)), std::string(row.GetField(longName_))});
    }
    model_.routeIndex.emplace(id, index);
    return {};
  }

 private:
  bool KnownAgency(const std::string& id) const {
    return std::any_of(model_.agencies.begin(), model_.agencies.end(), [&](const Agency& a) { return a.id == id; });
  }

  // An empty option list accepts everything: routeTypes {3} with no agencies keeps the route_type
  // 3 routes of every agency.
  bool Wanted(const std::string& agency, int type) const {
    const auto& agencies = options_.agencies;
    const auto& types = options_.routeTypes;
    return (agencies.empty() || std::find(agencies.begin(), agencies.end(), agency) != agencies.end()) &&
           (types.empty() || std::find(types.begin(), types.end(), type) != types.end());
  }

  const ConvertOptions& options_;
  GtfsModel& model_;
  int id_ = -1, agency_ = -1, shortName_ = -1, longName_ = -1, type_ = -1;
};

class TripReader : public TableReader {
 public:
  TripReader(const std::unordered_set<std::string>& services, GtfsModel& model) : services_(services), model_(model) {}

  Result<void> OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"route_id", &route_}, {"service_id", &service_}, {"trip_id", &id_}},
                        {{"trip_short_name", &shortName_}, {"trip_headsign", &headsign_}});
  }

  Result<void> OnRow(const CsvRow& row) override {
    std::string_view id = row.GetField(id_), routeId = row.GetField(route_);
    auto route = model_.routeIndex.find(routeId);
    if (route == model_.routeIndex.end()) return Fail(UnknownReference("route_id", routeId));
    if (model_.tripIndex.contains(id)) return Fail("trip_id \"" + std::string(id) + "\" appears twice");
    // Counts every trip the feed lists, kept or not, once it has passed the duplicate check.
    ++model_.tripsInFeed;

    int32_t index = -1;
    // A trip is kept only if its route was kept (index >= 0) and its service_id is among the
    // running services. Every other trip gets -1 in tripIndex.
    if (route->second >= 0 && services_.contains(std::string(row.GetField(service_)))) {
      index = static_cast<int32_t>(model_.trips.size());
      model_.trips.push_back(Trip{std::string(id), route->second, std::string(row.GetField(shortName_)),
                                  std::string(row.GetField(headsign_))});
    }
    model_.tripIndex.emplace(id, index);
    return {};
  }

 private:
  const std::unordered_set<std::string>& services_;
  GtfsModel& model_;
  int route_ = -1, service_ = -1, id_ = -1, shortName_ = -1, headsign_ = -1;
};

// Counts the runs each row makes, so that a few rows that would make
// millions are refused before any run is made.
class FrequencyReader : public TableReader {
 public:
  FrequencyReader(uint64_t maxRuns, GtfsModel& model) : maxRuns_(maxRuns), model_(model) {}

  Result<void> OnHeader(const CsvColumns& columns) override {
    return columns.Bind(
        {{"trip_id", &trip_}, {"start_time", &start_}, {"end_time", &end_}, {"headway_secs", &headway_}});
  }

  Result<void> OnRow(const CsvRow& row) override {
    auto trip = model_.tripIndex.find(row.GetField(trip_));
    if (trip == model_.tripIndex.end()) return Fail(UnknownReference("trip_id", row.GetField(trip_)));
    std::optional<int32_t> start = ParseGtfsTime(row.GetField(start_));
    std::optional<int32_t> end = ParseGtfsTime(row.GetField(end_));
    // A time equal to kNoSeconds is refused, just like one that fails to parse.
    if (!start || *start == kNoSeconds) return Fail("bad start_time \"" + std::string(row.GetField(start_)) + "\"");
    if (!end || *end == kNoSeconds) return Fail("bad end_time \"" + std::string(row.GetField(end_)) + "\"");
    std::string_view headwayText = row.GetField(headway_);
    const std::optional<int32_t> headway = ParseWhole<int32_t>(headwayText, 1);
    if (!headway) return Fail("bad headway_secs \"" + std::string(headwayText) + "\"");
    // Rows of dropped trips are still fully checked above, and only then skipped, without counting
    // their runs.
    if (trip->second < 0) return {};
    const Frequency frequency{trip->second, *start, *end, *headway, static_cast<uint32_t>(row.number)};
    // runs_ sums over every kept row so far, so the limit holds for the whole file: the row whose
    // runs push the total past maxRuns_ fails, and the message names that total.
    runs_ += CountRuns(frequency);
    if (runs_ > maxRuns_) {
      return Fail("the trips of frequencies.txt make " + FormatCount(runs_) + " runs up to here, more than " +
                  FormatCount(maxRuns_) + " (--max-frequency-runs raises the limit)");
    }
    // Only rows of kept trips that stay within the limit reach the model.
    model_.frequencies.push_back(frequency);
    return {};
  }

 private:
  const uint64_t maxRuns_;
  GtfsModel& model_;
  uint64_t runs_ = 0;  // made by the rows so far
  int trip_ = -1, start_ = -1, end_ = -1, headway_ = -1;
};

}  // namespace

// The message that every reader uses for a dangling id, for example: unknown route_id "R9".
std::string UnknownReference(const char* column, std::string_view id) {
  return std::string("unknown ") + column + " \"" + std::string(id) + "\"";
}

Result<void> ReadAgencies(const Feed& feed, GtfsModel& model) {
  AgencyReader reader(model);
  return ReadTable(feed, "agency.txt", reader);
}

Result<void> ReadRoutes(const Feed& feed, const ConvertOptions& options, GtfsModel& model) {
  RouteReader reader(options, model);
  return ReadTable(feed, "routes.txt", reader);
}

Result<void> ReadTrips(const Feed& feed, const std::unordered_set<std::string>& services, GtfsModel& model) {
  TripReader reader(services, model);
  return ReadTable(feed, "trips.txt", reader);
}

Result<void> ReadFrequencies(const Feed& feed, uint64_t maxRuns, GtfsModel& model) {
  // A feed without frequencies.txt simply has no frequency rows.
  if (!feed.Has("frequencies.txt")) return {};
  FrequencyReader reader(maxRuns, model);
  return ReadTable(feed, "frequencies.txt", reader);
}

}  // namespace trasomat::gtfs

#include <algorithm>
#include <charconv>

#include "gtfs/CsvTable.h"
#include "gtfs/FeedTables.h"
#include "gtfs/GtfsTime.h"

namespace {

class AgencyReader : public TableReader {
 public:
  explicit AgencyReader(GtfsModel& model) : model_(model) {}

  std::string OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"agency_name", &name_}}, {{"agency_id", &id_}});
  }

  std::string OnRow(const CsvRow& row) override {
    model_.agencies.push_back(Agency{std::string(row.Field(id_)), std::string(row.Field(name_))});
    return {};
  }

 private:
  GtfsModel& model_;
  int id_ = -1, name_ = -1;
};

class RouteReader : public TableReader {
 public:
  RouteReader(const ConvertOptions& options, GtfsModel& model) : options_(options), model_(model) {}

  std::string OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"route_id", &id_}, {"route_type", &type_}},
                        {{"agency_id", &agency_}, {"route_short_name", &shortName_}, {"route_long_name", &longName_}});
  }

  std::string OnRow(const CsvRow& row) override {
    std::string_view id = row.Field(id_), typeText = row.Field(type_);
    int type = 0;
    auto [end, failure] = std::from_chars(typeText.data(), typeText.data() + typeText.size(), type);
    if (failure != std::errc() || end != typeText.data() + typeText.size()) {
      return "bad route_type \"" + std::string(typeText) + "\"";
    }
    if (model_.routeIndex.contains(id)) return "route_id \"" + std::string(id) + "\" appears twice";
    std::string agency(row.Field(agency_));
    if (agency.empty() && model_.agencies.size() == 1) agency = model_.agencies[0].id;
    if (!agency.empty() && !KnownAgency(agency)) return UnknownReference("agency_id", agency);

    int32_t index = -1;
    if (Wanted(agency, type)) {
      index = static_cast<int32_t>(model_.routes.size());
      model_.routes.push_back(Route{std::string(id), agency, std::string(row.Field(shortName_)),
                                    std::string(row.Field(longName_))});
    }
    model_.routeIndex.emplace(id, index);
    return {};
  }

 private:
  bool KnownAgency(const std::string& id) const {
    return std::any_of(model_.agencies.begin(), model_.agencies.end(), [&](const Agency& a) { return a.id == id; });
  }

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

  std::string OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"route_id", &route_}, {"service_id", &service_}, {"trip_id", &id_}},
                        {{"trip_short_name", &shortName_}, {"trip_headsign", &headsign_}});
  }

  std::string OnRow(const CsvRow& row) override {
    std::string_view id = row.Field(id_), routeId = row.Field(route_);
    auto route = model_.routeIndex.find(routeId);
    if (route == model_.routeIndex.end()) return UnknownReference("route_id", routeId);
    if (model_.tripIndex.contains(id)) return "trip_id \"" + std::string(id) + "\" appears twice";
    ++model_.tripsInFeed;

    int32_t index = -1;
    if (route->second >= 0 && services_.contains(std::string(row.Field(service_)))) {
      index = static_cast<int32_t>(model_.trips.size());
      model_.trips.push_back(Trip{std::string(id), route->second, std::string(row.Field(shortName_)),
                                  std::string(row.Field(headsign_))});
    }
    model_.tripIndex.emplace(id, index);
    return {};
  }

 private:
  const std::unordered_set<std::string>& services_;
  GtfsModel& model_;
  int route_ = -1, service_ = -1, id_ = -1, shortName_ = -1, headsign_ = -1;
};

class FrequencyReader : public TableReader {
 public:
  explicit FrequencyReader(GtfsModel& model) : model_(model) {}

  std::string OnHeader(const CsvColumns& columns) override {
    return columns.Bind(
        {{"trip_id", &trip_}, {"start_time", &start_}, {"end_time", &end_}, {"headway_secs", &headway_}});
  }

  std::string OnRow(const CsvRow& row) override {
    auto trip = model_.tripIndex.find(row.Field(trip_));
    if (trip == model_.tripIndex.end()) return UnknownReference("trip_id", row.Field(trip_));
    std::optional<int32_t> start = ParseGtfsTime(row.Field(start_));
    std::optional<int32_t> end = ParseGtfsTime(row.Field(end_));
    if (!start || *start == kNoSeconds) return "bad start_time \"" + std::string(row.Field(start_)) + "\"";
    if (!end || *end == kNoSeconds) return "bad end_time \"" + std::string(row.Field(end_)) + "\"";
    std::string_view headwayText = row.Field(headway_);
    int32_t headway = 0;
    auto [last, failure] = std::from_chars(headwayText.data(), headwayText.data() + headwayText.size(), headway);
    if (failure != std::errc() || last != headwayText.data() + headwayText.size() || headway <= 0) {
      return "bad headway_secs \"" + std::string(headwayText) + "\"";
    }
    if (trip->second >= 0) model_.frequencies.push_back(Frequency{trip->second, *start, *end, headway});
    return {};
  }

 private:
  GtfsModel& model_;
  int trip_ = -1, start_ = -1, end_ = -1, headway_ = -1;
};

}  // namespace

std::string UnknownReference(const char* column, std::string_view id) {
  return std::string("unknown ") + column + " \"" + std::string(id) + "\"";
}

std::string ReadAgencies(const Feed& feed, GtfsModel& model) {
  AgencyReader reader(model);
  return ReadTable(feed, "agency.txt", reader);
}

std::string ReadRoutes(const Feed& feed, const ConvertOptions& options, GtfsModel& model) {
  RouteReader reader(options, model);
  return ReadTable(feed, "routes.txt", reader);
}

std::string ReadTrips(const Feed& feed, const std::unordered_set<std::string>& services, GtfsModel& model) {
  TripReader reader(services, model);
  return ReadTable(feed, "trips.txt", reader);
}

std::string ReadFrequencies(const Feed& feed, GtfsModel& model) {
  if (!feed.Has("frequencies.txt")) return {};
  FrequencyReader reader(model);
  return ReadTable(feed, "frequencies.txt", reader);
}

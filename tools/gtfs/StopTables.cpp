/*
 * Reads stops.txt into the model's stop list and its id-to-position index, then gives every stop
 * the place it belongs to. StopReader binds the columns once from the header and, for each row,
 * rejects a repeated stop_id, copies the texts and row number, and parses coordinates when either
 * is given. ReadStops runs FindPlaces only after the whole table is read, because a parent_station
 * may name a stop on a later row.
 */
#include <charconv>

#include "gtfs/CsvTable.h"
#include "gtfs/FeedTables.h"

namespace trasomat::gtfs {

namespace {

// A parent's parent is followed this far at most (a boarding area's
// platform's station); a longer chain is a loop.
constexpr int kMaxParentDepth = 4;

// Accepts the text only when from_chars consumes all of it, so "52.1x" or an empty field gives
// nothing rather than a partial number.
std::optional<double> ParseCoordinate(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class StopReader : public TableReader {
 public:
  explicit StopReader(GtfsModel& model) : model_(model) {}

  Result<void> OnHeader(const CsvColumns& columns) override {
    return columns.Bind(
        {{"stop_id", &id_}, {"stop_name", &name_}},
        {{"stop_code", &code_}, {"stop_lat", &latitude_}, {"stop_lon", &longitude_}, {"parent_station", &parent_}});
  }

  Result<void> OnRow(const CsvRow& row) override {
    std::string_view id = row.GetField(id_);
    // The index is checked before the stop is added, so the first row with an id wins and the
    // second one fails the read.
    if (model_.stopIndex.contains(id)) return Fail("stop_id \"" + std::string(id) + "\" appears twice");
    Stop stop;
    stop.id = id;
    stop.code = row.GetField(code_);
    stop.name = row.GetField(name_);
    stop.parentId = row.GetField(parent_);
    stop.row = static_cast<uint32_t>(row.number);
    std::string_view latitude = row.GetField(latitude_), longitude = row.GetField(longitude_);
    // With both fields blank the stop has no position; with just one blank, that blank fails to
    // parse and the row fails.
    if (!latitude.empty() || !longitude.empty()) {
      std::optional<double> lat = ParseCoordinate(latitude), lon = ParseCoordinate(longitude);
      if (!lat) return Fail("bad stop_lat \"" + std::string(latitude) + "\"");
      if (!lon) return Fail("bad stop_lon \"" + std::string(longitude) + "\"");
      stop.hasPosition = true;
      stop.latitude = *lat;
      stop.longitude = *lon;
    }
    // The index gets the position before push_back, which is exactly where the stop lands.
    model_.stopIndex.emplace(id, static_cast<int32_t>(model_.stops.size()));
    model_.stops.push_back(std::move(stop));
    return {};
  }

 private:
  GtfsModel& model_;
  int id_ = -1, code_ = -1, name_ = -1, latitude_ = -1, longitude_ = -1, parent_ = -1;
};

// Every stop belongs to the place at the top of its parent_station chain:
// the platforms of a station are that station.
Result<void> FindPlaces(GtfsModel& model) {
  for (Stop& stop : model.stops) {
    int32_t place = model.stopIndex.find(stop.id)->second;
    // Each pass climbs one parent. A stop with none is its own place. Four hops are allowed, and a
    // fifth fails as a loop, so a stop naming itself as parent fails after four hops.
    for (int depth = 0; !model.stops[place].parentId.empty(); ++depth) {
      const std::string& parentId = model.stops[place].parentId;
      auto parent = model.stopIndex.find(parentId);
      // This names the row of the stop whose parent is missing, which may be an ancestor rather
      // than the stop being resolved.
      const std::string where = "stops.txt, row " + std::to_string(model.stops[place].row) + ": ";
      if (parent == model.stopIndex.end()) return Fail(where + UnknownReference("parent_station", parentId));
      if (depth == kMaxParentDepth) {
        return Fail(where + "parent_station \"" + parentId + "\" leads round in a loop");
      }
      place = parent->second;
    }
    stop.place = place;
  }
  return {};
}

}  // namespace

Result<void> ReadStops(const Feed& feed, GtfsModel& model) {
  StopReader reader(model);
  if (Result<void> read = ReadTable(feed, "stops.txt", reader); !read) return read;
  return FindPlaces(model);
}

}  // namespace trasomat::gtfs

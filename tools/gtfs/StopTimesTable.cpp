/*
 * Reads stop_times.txt into model.stopTimes, reporting progress as it goes. Every row is checked
 * in full before anything is dropped: the trip and stop must be known, and both times and the
 * sequence must parse. So a malformed row fails the read even when its trip is not kept. Kept rows
 * store the trip and stop positions, the parsed times and sequence, the row number, and the pickup
 * and drop-off flags.
 */
#include "common/text/DecimalNumber.h"
#include "gtfs/CsvTable.h"
#include "gtfs/FeedTables.h"
#include "gtfs/GtfsTime.h"

namespace trasomat::gtfs {

namespace {

constexpr const char* kFile = "stop_times.txt";

// stop_times.txt may reach gigabytes: it is read a chunk at a time, and only
// the rows of trips that run on the date are kept, in a compact form.
class StopTimesReader : public TableReader {
 public:
  explicit StopTimesReader(GtfsModel& model) : model_(model) {}

  Result<void> OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"trip_id", &trip_},
                         {"arrival_time", &arrival_},
                         {"departure_time", &departure_},
                         {"stop_id", &stop_},
                         {"stop_sequence", &sequence_}},
                        {{"pickup_type", &pickup_}, {"drop_off_type", &dropOff_}});
  }

  Result<void> OnRow(const CsvRow& row) override {
    // Counted before any check, so it includes rows that are dropped and the row that fails.
    ++model_.stopTimesInFeed;
    auto trip = model_.tripIndex.find(row.GetField(trip_));
    if (trip == model_.tripIndex.end()) return Fail(UnknownReference("trip_id", row.GetField(trip_)));
    auto stop = model_.stopIndex.find(row.GetField(stop_));
    if (stop == model_.stopIndex.end()) return Fail(UnknownReference("stop_id", row.GetField(stop_)));
    std::optional<int32_t> arrival = ParseGtfsTime(row.GetField(arrival_));
    if (!arrival) return BadValue("arrival_time", row.GetField(arrival_));
    std::optional<int32_t> departure = ParseGtfsTime(row.GetField(departure_));
    if (!departure) return BadValue("departure_time", row.GetField(departure_));
    std::optional<uint32_t> sequence = ParseWhole<uint32_t>(row.GetField(sequence_));
    if (!sequence) return BadValue("stop_sequence", row.GetField(sequence_));
    // A negative trip position marks a trip not kept for the date. Its row has been validated, but
    // it is not stored.
    if (trip->second < 0) return {};

    // Only the value "1" closes a stop to boarding or alighting. A blank, "0", "2" or "3" leaves
    // it open.
    model_.stopTimes.push_back(StopTimeRow{trip->second, *sequence, stop->second, *arrival, *departure,
                                           static_cast<uint32_t>(row.number), row.GetField(pickup_) == "1",
                                           row.GetField(dropOff_) == "1"});
    return {};
  }

 private:
  static Failed<std::string> BadValue(const char* column, std::string_view value) {
    return Fail(std::string("bad ") + column + " \"" + std::string(value) + "\"");
  }

  GtfsModel& model_;
  int trip_ = -1, arrival_ = -1, departure_ = -1, stop_ = -1, sequence_ = -1, pickup_ = -1, dropOff_ = -1;
};

}  // namespace

Result<void> ReadStopTimes(const Feed& feed, GtfsModel& model, Report& report) {
  StopTimesReader reader(model);
  Result<void> read =
      ReadTable(feed, kFile, reader, [&report](uint64_t done, uint64_t total) { report.Progress(kFile, done, total); });
  // Called whatever the result, so the progress display is closed even when the read failed.
  report.EndProgress();
  return read;
}

}  // namespace trasomat::gtfs

#include "common/text/DecimalNumber.h"
#include "gtfs/CsvTable.h"
#include "gtfs/FeedTables.h"

namespace trasomat::gtfs {

namespace {

constexpr const char* kFile = "transfers.txt";
constexpr std::string_view kMinimumTime = "2";  // transfer_type of a change that needs min_transfer_time

// Keeps the rows that give a change its least time; the others (a
// recommended or timed change, one not possible, staying seated) say
// nothing about how long a change takes.
class TransferReader : public TableReader {
 public:
  TransferReader(GtfsModel& model, Report& report) : model_(model), report_(report) {}

  Result<void> OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"transfer_type", &type_}},
                        {{"from_stop_id", &from_}, {"to_stop_id", &to_}, {"min_transfer_time", &time_}});
  }

  Result<void> OnRow(const CsvRow& row) override {
    if (row.GetField(type_) != kMinimumTime) return {};
    auto from = model_.stopIndex.find(row.GetField(from_));
    if (from == model_.stopIndex.end()) return Fail(UnknownReference("from_stop_id", row.GetField(from_)));
    auto to = model_.stopIndex.find(row.GetField(to_));
    if (to == model_.stopIndex.end()) return Fail(UnknownReference("to_stop_id", row.GetField(to_)));
    const std::string_view time = row.GetField(time_);
    if (time.empty()) {
      report_.Warn({"change", "changes", " of transfer_type 2 without min_transfer_time, left out"},
                   std::string(kFile) + ", row " + std::to_string(row.number));
      return {};
    }
    const std::optional<int32_t> seconds = ParseWhole<int32_t>(time, 0);
    if (!seconds) return Fail("bad min_transfer_time \"" + std::string(time) + "\"");
    model_.minimumTransfers.push_back(
        MinimumTransfer{from->second, to->second, *seconds, static_cast<uint32_t>(row.number)});
    return {};
  }

 private:
  GtfsModel& model_;
  Report& report_;
  int type_ = -1, from_ = -1, to_ = -1, time_ = -1;
};

}  // namespace

Result<void> ReadTransfers(const Feed& feed, GtfsModel& model, Report& report) {
  if (!feed.Has(kFile)) return {};
  TransferReader reader(model, report);
  return ReadTable(feed, kFile, reader);
}

}  // namespace trasomat::gtfs

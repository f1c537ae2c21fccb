/*
 * Works out which service_ids run on one date by reading calendar.txt and then calendar_dates.txt
 * into one set. CalendarReader adds each service whose period covers the date and whose column for
 * the date's weekday is 1. CalendarDatesReader then adds or removes the services listed for
 * exactly that date. The exceptions are read second so that a removal can take back what
 * calendar.txt added.
 */
#include "gtfs/ServiceCalendar.h"

#include <array>

#include "gtfs/CsvTable.h"

namespace trasomat::gtfs {

namespace {

// Indexed by ServiceDate::weekday, so index 0 is the monday column; the texts are the GTFS column
// names.
constexpr std::array<const char*, 7> kWeekdays = {"monday", "tuesday",  "wednesday", "thursday",
                                                  "friday", "saturday", "sunday"};

class CalendarReader : public TableReader {
 public:
  CalendarReader(const ServiceDate& date, std::unordered_set<std::string>& services)
      : date_(date), services_(services) {}

  Result<void> OnHeader(const CsvColumns& columns) override {
    // Only the column for the date's weekday is bound, so the other six weekday columns are never
    // read or checked.
    return columns.Bind({{"service_id", &serviceId_},
                         {"start_date", &start_},
                         {"end_date", &end_},
                         {kWeekdays[static_cast<size_t>(date_.weekday)], &weekday_}});
  }

  Result<void> OnRow(const CsvRow& row) override {
    std::string_view start = row.GetField(start_), end = row.GetField(end_), weekday = row.GetField(weekday_);
    if (!IsGtfsDate(start)) return Fail("bad start_date \"" + std::string(start) + "\"");
    if (!IsGtfsDate(end)) return Fail("bad end_date \"" + std::string(end) + "\"");
    // Every row is checked, including rows whose period does not hold the date.
    if (weekday != "0" && weekday != "1") {
      return Fail("bad " + std::string(kWeekdays[static_cast<size_t>(date_.weekday)]) + " \"" + std::string(weekday) +
                  "\"");
    }
    // Eight-digit dates compare as text in the order of time.
    if (weekday == "1" && start <= date_.text && date_.text <= end) services_.emplace(row.GetField(serviceId_));
    return {};
  }

 private:
  const ServiceDate& date_;
  std::unordered_set<std::string>& services_;
  int serviceId_ = -1, start_ = -1, end_ = -1, weekday_ = -1;
};

class CalendarDatesReader : public TableReader {
 public:
  CalendarDatesReader(const ServiceDate& date, std::unordered_set<std::string>& services)
      : date_(date), services_(services) {}

  Result<void> OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"service_id", &serviceId_}, {"date", &dateColumn_}, {"exception_type", &exception_}});
  }

  Result<void> OnRow(const CsvRow& row) override {
    std::string_view day = row.GetField(dateColumn_), exception = row.GetField(exception_);
    if (!IsGtfsDate(day)) return Fail("bad date \"" + std::string(day) + "\"");
    if (exception != "1" && exception != "2") {
      return Fail("bad exception_type \"" + std::string(exception) + "\"");
    }
    // Rows of other dates have been checked above and are ignored here.
    if (day != date_.text) return {};
    if (exception == "1") {
      services_.emplace(row.GetField(serviceId_));
    } else {
      // Removing a service that is not in the set does nothing. When one service has several rows
      // for the date, the later row decides: an add followed by a removal leaves it out.
      services_.erase(std::string(row.GetField(serviceId_)));
    }
    return {};
  }

 private:
  const ServiceDate& date_;
  std::unordered_set<std::string>& services_;
  int serviceId_ = -1, dateColumn_ = -1, exception_ = -1;
};

}  // namespace

Result<std::unordered_set<std::string>> ReadRunningServices(const Feed& feed, const ServiceDate& date) {
  const bool hasCalendar = feed.Has("calendar.txt");
  const bool hasDates = feed.Has("calendar_dates.txt");
  // Either file alone is enough; only a feed with neither fails.
  if (!hasCalendar && !hasDates) return Fail("the feed has neither calendar.txt nor calendar_dates.txt");
  std::unordered_set<std::string> services;
  if (hasCalendar) {
    CalendarReader calendar(date, services);
    // A read error is passed up with its message, and the set is returned only after every present
    // file has been read.
    if (Result<void> read = ReadTable(feed, "calendar.txt", calendar); !read) return Fail(read.GetError());
  }
  if (hasDates) {
    CalendarDatesReader dates(date, services);
    if (Result<void> read = ReadTable(feed, "calendar_dates.txt", dates); !read) return Fail(read.GetError());
  }
  return services;
}

}  // namespace trasomat::gtfs

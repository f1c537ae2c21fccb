#include "gtfs/ServiceCalendar.h"

#include <array>

#include "gtfs/CsvTable.h"

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"monday", "tuesday", "wednesday", "thursday",
                                                  "friday", "saturday", "sunday"};

class CalendarReader : public TableReader {
 public:
  CalendarReader(const ServiceDate& date, std::unordered_set<std::string>& services)
      : date_(date), services_(services) {}

  std::string OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"service_id", &serviceId_},
                         {"start_date", &start_},
                         {"end_date", &end_},
                         {kWeekdays[static_cast<size_t>(date_.weekday)], &weekday_}});
  }

  std::string OnRow(const CsvRow& row) override {
    std::string_view start = row.Field(start_), end = row.Field(end_), weekday = row.Field(weekday_);
    if (!IsGtfsDate(start)) return "bad start_date \"" + std::string(start) + "\"";
    if (!IsGtfsDate(end)) return "bad end_date \"" + std::string(end) + "\"";
    if (weekday != "0" && weekday != "1") {
      return "bad " + std::string(kWeekdays[static_cast<size_t>(date_.weekday)]) + " \"" + std::string(weekday) + "\"";
    }
    // Eight-digit dates compare as text in the order of time.
    if (weekday == "1" && start <= date_.text && date_.text <= end) services_.emplace(row.Field(serviceId_));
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

  std::string OnHeader(const CsvColumns& columns) override {
    return columns.Bind({{"service_id", &serviceId_}, {"date", &dateColumn_}, {"exception_type", &exception_}});
  }

  std::string OnRow(const CsvRow& row) override {
    std::string_view day = row.Field(dateColumn_), exception = row.Field(exception_);
    if (!IsGtfsDate(day)) return "bad date \"" + std::string(day) + "\"";
    if (exception != "1" && exception != "2") return "bad exception_type \"" + std::string(exception) + "\"";
    if (day != date_.text) return {};
    if (exception == "1") {
      services_.emplace(row.Field(serviceId_));
    } else {
      services_.erase(std::string(row.Field(serviceId_)));
    }
    return {};
  }

 private:
  const ServiceDate& date_;
  std::unordered_set<std::string>& services_;
  int serviceId_ = -1, dateColumn_ = -1, exception_ = -1;
};

}  // namespace

std::string ReadRunningServices(const Feed& feed, const ServiceDate& date, std::unordered_set<std::string>& services) {
  const bool hasCalendar = feed.Has("calendar.txt");
  const bool hasDates = feed.Has("calendar_dates.txt");
  if (!hasCalendar && !hasDates) return "the feed has neither calendar.txt nor calendar_dates.txt";
  if (hasCalendar) {
    CalendarReader calendar(date, services);
    if (std::string error = ReadTable(feed, "calendar.txt", calendar); !error.empty()) return error;
  }
  if (hasDates) {
    CalendarDatesReader dates(date, services);
    if (std::string error = ReadTable(feed, "calendar_dates.txt", dates); !error.empty()) return error;
  }
  return {};
}

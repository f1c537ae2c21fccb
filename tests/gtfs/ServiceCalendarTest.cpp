/*
 * Checks which service ids run on a date, taken from calendar.txt weekday flags within start and
 * end dates and from calendar_dates.txt additions (type 1) and removals (type 2), and checks the
 * errors reported for bad rows. Each case builds a fresh TestFeed whose other files stay at their
 * defaults.
 */
#include "gtfs/ServiceCalendar.h"

#include <gtest/gtest.h>

#include <set>

#include "TestFeed.h"

namespace trasomat::gtfs {

namespace {

const char* const kCalendar =
    "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
    "WD,1,1,1,1,1,0,0,20260101,20261231\n"
    "WE,0,0,0,0,0,1,1,20260101,20261231\n"
    "SUMMER,1,1,1,1,1,1,1,20260701,20260831\n";
// On 20261028, a Wednesday, WD is removed and WE is added; EXTRA exists only here.
const char* const kDates =
    "service_id,date,exception_type\n"
    "WD,20261028,2\n"  // a holiday on a Wednesday
    "WE,20261028,1\n"
    "EXTRA,20261014,1\n";

TEST(ServiceCalendar, TakesWeekdaysPeriodsAdditionsAndRemovals) {
  const struct {
    const char* calendar;  // nullptr: the file is missing
    const char* dates;
    const char* date;
    std::set<std::string> services;
  } cases[] = {
      {kCalendar, nullptr, "20261014", {"WD"}},
      {kCalendar, nullptr, "20261017", {"WE"}},
      {kCalendar, nullptr, "20260715", {"WD", "SUMMER"}},
      {kCalendar, nullptr, "20270106", {}},
      {kCalendar, kDates, "20261014", {"WD", "EXTRA"}},
      {kCalendar, kDates, "20261028", {"WE"}},
      {nullptr, kDates, "20261028", {"WE"}},
      {nullptr, kDates, "20261014", {"EXTRA"}},
  };
  // 20260715 lies in SUMMER's July to August period, so both WD and SUMMER run; 20270106 is past
  // every end_date, so none does.
  for (const auto& c : cases) {
    TestFeed feed;
    // Remove drops the default calendar.txt; when a case has no dates entry, the default feed has
    // no calendar_dates.txt at all.
    if (c.calendar)
      feed.Set("calendar.txt", c.calendar);
    else
      feed.Remove("calendar.txt");
    if (c.dates) feed.Set("calendar_dates.txt", c.dates);
    Result<std::unordered_set<std::string>> services =
        ReadRunningServices(*feed.OpenFolder(), *ParseServiceDate(c.date));
    ASSERT_TRUE(services) << c.date << ": " << services.GetError();
    EXPECT_EQ(std::set<std::string>(services->begin(), services->end()), c.services) << c.date;
  }
}

TEST(ServiceCalendar, RefusesBadRows) {
  const struct {
    const char* file;
    const char* contents;
    const char* error;
  } cases[] = {
      {"calendar.txt",
       "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
       "WD,1,1,yes,1,1,0,0,20260101,20261231\n",
       "calendar.txt, row 2: bad wednesday \"yes\""},
      {"calendar.txt", "service_id,start_date,end_date\nWD,20260101,20261231\n",
       "calendar.txt: missing column wednesday"},
      {"calendar_dates.txt", "service_id,date,exception_type\nWD,20261014,3\n",
       "calendar_dates.txt, row 2: bad exception_type \"3\""},
      {"calendar_dates.txt", "service_id,date,exception_type\nWD,14.10.2026,1\n",
       "calendar_dates.txt, row 2: bad date \"14.10.2026\""},
  };
  // The second calendar.txt lacks every weekday column, yet the error names wednesday, the weekday
  // of the date being read.
  for (const auto& c : cases) {
    TestFeed feed;
    feed.Set(c.file, c.contents);
    // In the calendar_dates.txt cases the default calendar.txt stays in place alongside.
    EXPECT_EQ(ErrorOf(ReadRunningServices(*feed.OpenFolder(), *ParseServiceDate("20261014"))), c.error);
  }
}

}  // namespace

}  // namespace trasomat::gtfs

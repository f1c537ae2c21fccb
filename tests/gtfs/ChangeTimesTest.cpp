#include <gtest/gtest.h>

#include <set>

#include "TestFeed.h"

namespace trasomat::gtfs {

namespace {

// Four stations, one for each source of a change time: Florenc's platforms
// have changes in transfers.txt, Muzeum one that takes a day and more,
// Anděl's platforms lie 167 m apart, and Řepy is a single stop.
void SetStations(TestFeed& feed) {
  feed.Set("stops.txt",
           "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
           "R,Řepy,50.0000,14.3000,,\n"
           "A,Anděl,50.0700,14.4000,1,\n"
           "A1,Anděl A,50.0700,14.4000,0,A\n"
           "A2,Anděl B,50.0715,14.4000,0,A\n"
           "F,Florenc + ÚAN,50.0900,14.4400,1,\n"
           "F1,Florenc 1,50.0900,14.4400,0,F\n"
           "F2,Florenc 2,50.0900,14.4400,0,F\n"
           "F3,Florenc 3,50.0900,14.4400,0,F\n"
           "M,Muzeum,50.0800,14.4300,,\n");
  feed.Set("trips.txt", "route_id,service_id,trip_id\nR1,WD,T1\nR1,WD,T2\n");
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
           "T1,07:00:00,07:00:00,R,1\nT1,07:10:00,07:10:00,A1,2\nT1,07:20:00,07:20:00,F1,3\n"
           "T2,08:00:00,08:00:00,M,1\nT2,08:10:00,08:10:00,A2,2\nT2,08:20:00,08:20:00,F2,3\n");
  // Only changes of type 2 within one station count: the largest, in
  // minutes rounded up; F3, where no run calls today, is still Florenc.
  feed.Set("transfers.txt",
           "from_stop_id,to_stop_id,transfer_type,min_transfer_time\n"
           "F1,F2,2,61\n"
           "F2,F3,2,125\n"
           "F1,F2,1,600\n"
           "F1,A1,2,900\n"
           "M,M,2,100000\n"
           "R,R,2,\n");
}

// The names that the lines of `element` hold, as in <Stanice ...>name</Stanice>.
std::set<std::string> Names(const std::string& timetable, const std::string& element) {
  std::set<std::string> names;
  const std::string start = "<" + element, end = "</" + element + ">";
  for (size_t at = timetable.find(end); at != std::string::npos; at = timetable.find(end, at + 1)) {
    const size_t name = timetable.rfind('>', at) + 1;
    if (timetable.rfind(start, at) < name) names.insert(timetable.substr(name, at - name));
  }
  return names;
}

TEST(ChangeTimes, ComeFromTransfersThenTheWalkBetweenPlatformsThenTheDefault) {
  TestFeed feed;
  SetStations(feed);
  const Conversion conversion = Convert(feed);
  ASSERT_EQ(conversion.error, "");
  EXPECT_NE(conversion.timetable.find(Cp1250("<JizdniRady>\r\n"
                                             "  <Prestup minut=\"2\"/>\r\n"
                                             "  <Prestup minut=\"3\">Anděl</Prestup>\r\n"
                                             "  <Prestup minut=\"3\">Florenc / ÚAN</Prestup>\r\n"
                                             "  <Prestup minut=\"1440\">Muzeum</Prestup>\r\n"
                                             "  <Linka ")),
            std::string::npos);
  // Each name byte for byte as the stop lines have it.
  const std::set<std::string> stations = Names(conversion.timetable, "Stanice");
  const std::set<std::string> changeStations = Names(conversion.timetable, "Prestup");
  EXPECT_EQ(changeStations.size(), 3u);
  for (const std::string& name : changeStations) EXPECT_TRUE(stations.contains(name)) << name;

  EXPECT_NE(conversion.messages.find("warning: 1 change of transfers.txt between two stations, left out (a "
                                     "timetable has no walks between stations) (first: transfers.txt, row 5)\n"),
            std::string::npos);
  EXPECT_NE(conversion.messages.find("warning: 1 change of transfer_type 2 without min_transfer_time, left out "
                                     "(first: transfers.txt, row 7)\n"),
            std::string::npos);
  EXPECT_NE(conversion.messages.find("\ntrasomat-gtfs: change times: 2 stations from transfers.txt (1 of 3 min, 1 "
                                     "of 1440 min), 1 from the walk between its platforms (1 of 3 min), 1 the "
                                     "default of 2 min; 3 stations with a time of their own\n"),
            std::string::npos);
}

// A station whose time equals the default needs no line of its own; with a
// default of 0 there are no change times at all: the file of old.
TEST(ChangeTimes, StationsWithTheDefaultTimeAndADefaultOfZeroWriteNoLines) {
  TestFeed feed;
  SetStations(feed);
  const struct {
    int changeMinutes;
    const char* lines;
  } cases[] = {
      {3, "  <Prestup minut=\"3\"/>\r\n  <Prestup minut=\"1440\">Muzeum</Prestup>\r\n  <Linka "},
      {0, "<JizdniRady>\r\n  <Linka "},
  };
  for (const auto& c : cases) {
    ConvertOptions options;
    options.changeMinutes = c.changeMinutes;
    const Conversion conversion = Convert(feed, kServiceDate, options);
    EXPECT_NE(conversion.timetable.find(c.lines), std::string::npos) << c.changeMinutes;
    EXPECT_EQ(conversion.messages.find("change times") == std::string::npos, c.changeMinutes == 0);
  }
}

TEST(ChangeTimes, RefuseABrokenTransfersTable) {
  const struct {
    const char* transfers;
    const char* error;
  } cases[] = {
      {"from_stop_id,to_stop_id,min_transfer_time\nS1,S1,60\n", "transfers.txt: missing column transfer_type"},
      {"from_stop_id,to_stop_id,transfer_type,min_transfer_time\nS1,S9,2,60\n",
       "transfers.txt, row 2: unknown to_stop_id \"S9\""},
      {"from_stop_id,to_stop_id,transfer_type,min_transfer_time\nS1,S1,2,3 min\n",
       "transfers.txt, row 2: bad min_transfer_time \"3 min\""},
  };
  for (const auto& c : cases) {
    TestFeed feed;
    feed.Set("transfers.txt", c.transfers);
    EXPECT_EQ(Convert(feed).error, c.error);
  }
}

}  // namespace

}  // namespace trasomat::gtfs

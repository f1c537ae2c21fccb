/*
 * Converts a small feed full of awkward text and times, then reads the written file back with the
 * timetable loader and through the query program, checking that names, notes and times survive.
 * SetTrickyFeed replaces the default routes, trips, stops and stop times. Both tests convert for
 * the default service date into the feed's temporary directory.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <span>

#include "TestFeed.h"
#include "timetable/Timetable.h"
#include "timetable/TimetableLoader.h"

namespace trasomat::gtfs {

namespace {

// Names with every byte the loader's patterns would misread, letters
// Windows-1250 lacks, a run past midnight and a note with '<'.
void SetTrickyFeed(TestFeed& feed) {
  // The CSV-doubled quote makes the short name S"7, which comes back as S'7; the long name Linka
  // <x> becomes a note with angle quotes.
  feed.Set("routes.txt",
           "route_id,agency_id,route_short_name,route_long_name,route_type\n"
           "R1,A,\"S\"\"7\",Linka <x>,2\n");
  feed.Set("trips.txt", "route_id,service_id,trip_id,trip_headsign\nR1,WD,T1,Øresund\nR1,WD,T2,\n");
  feed.Set("stops.txt",
           "stop_id,stop_name\n"
           "S1,<Nádraží> & Park+Ride\n"
           "S2,Москва\n"
           "S3,Hlavní nádraží\n");
  // T1 runs past midnight: 24:05:00 and 25:10:00 stay above 24 hours rather than wrapping.
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
           "T1,23:50:00,23:50:00,S1,1\nT1,24:05:00,24:06:00,S2,2\nT1,25:10:00,25:10:00,S3,3\n"
           "T2,06:00:00,06:00:00,S3,1\nT2,06:30:00,06:30:00,S1,2\n");
}

TEST(RoundTrip, TheLoaderReadsBackWhatWasWritten) {
  TestFeed feed;
  SetTrickyFeed(feed);
  Conversion conversion = Convert(feed);
  ASSERT_EQ(conversion.error, "");

  Result<Timetable> loaded = LoadTimetable(feed.Directory() + "/out.xml");
  ASSERT_TRUE(loaded.IsOk()) << loaded.GetError();
  const Timetable& timetable = *loaded;
  ASSERT_EQ(timetable.GetStationCount(), 3);
  EXPECT_EQ(timetable.GetStationName(StationIndex{0}), Cp1250("Hlavní nádraží"));
  EXPECT_EQ(timetable.GetStationName(StationIndex{1}), "Moskva");
  EXPECT_EQ(timetable.GetStationName(StationIndex{2}), Cp1250("‹Nádraží› / Park/Ride"));

  ASSERT_EQ(timetable.GetLineCount(), 2);
  EXPECT_EQ(timetable.GetLineName(LineIndex{0}), "S'7 1");
  EXPECT_EQ(timetable.GetLineName(LineIndex{1}), "S'7 2");
  // LineIndex 1 is T1 here: three stops, the first with no arrival and the last with no departure;
  // 23:50 is 23·60 + 50 = 1430 minutes.
  std::span<const StopTime> night = timetable.GetStops(LineIndex{1});
  ASSERT_EQ(night.size(), 3u);
  EXPECT_EQ(night[0].station, StationIndex{2});
  EXPECT_EQ(night[0].arrival, kNoTime);
  EXPECT_EQ(night[0].departure, 23 * 60 + 50);
  EXPECT_EQ(night[1].arrival, 24 * 60 + 5);
  EXPECT_EQ(night[1].departure, 24 * 60 + 6);
  EXPECT_EQ(night[2].arrival, 25 * 60 + 10);
  EXPECT_EQ(night[2].departure, kNoTime);
  EXPECT_EQ(timetable.GetNotes(LineIndex{1}), (std::vector<std::string>{Cp1250("Linka ‹x›"), Cp1250("směr Oresund")}));
  EXPECT_EQ(timetable.GetNotes(LineIndex{0}), (std::vector<std::string>{Cp1250("Linka ‹x›")}));
}

// The converted timetable answers a search the way the server does.
TEST(RoundTrip, TheConvertedTimetableAnswersSearches) {
  TestFeed feed;
  SetTrickyFeed(feed);
  ASSERT_EQ(Convert(feed).error, "");
  // Paths go in single quotes; the first station name is built by printf so that the shell passes
  // its bytes unchanged.
  const std::string command =
      "'" TRASOMAT_QUERY "' '" + feed.Directory() +
      "/out.xml' journeys \"$(printf '\\213N\\341dra\\236\\355\\233 / Park/Ride')\" Moskva 1410 0 1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string answer;
  char chunk[4096];
  for (size_t read; (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) answer.append(chunk, read);
  // pclose returns the child's wait status, and WEXITSTATUS takes its exit code from it.
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
  // The query answer uses CR LF line ends and Windows-1250, hence Cp1250 over the expected text.
  EXPECT_EQ(answer, Cp1250("<Spojeni>\r\n"
                           "  <Spoj>\r\n"
                           "    <Linka cislo=\"S'7 2\">\r\n"
                           "      <Stanice odjezd=\"23:50\">‹Nádraží› / Park/Ride</Stanice>\r\n"
                           "      <Stanice prijezd=\"24:05\" odjezd=\"24:06\">Moskva</Stanice>\r\n"
                           "      <Poznamka>Linka ‹x›</Poznamka>\r\n"
                           "      <Poznamka>směr Oresund</Poznamka>\r\n"
                           "    </Linka>\r\n"
                           "  </Spoj>\r\n"
                           "</Spojeni>\r\n"));
}

}  // namespace

}  // namespace trasomat::gtfs

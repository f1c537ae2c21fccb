/*
 * Tests the whole conversion of a GTFS feed into the XML timetable through the Convert and
 * ConvertPath helpers of TestFeed.h. These start from a default feed whose trip T1 runs from S1
 * (Řepy) to S2 (Anděl) on route 9, and each test replaces or removes single files of it. Expected
 * text is built with RunBlock, TwoStops and TimetableFile, and non-ASCII text is passed through
 * Cp1250 before it is searched, because the file is written in Windows-1250. The tests cover
 * reading zips and folders, times past midnight, runs from frequencies, how stations are grouped
 * and named, stops left out or given interpolated times, numbering of runs, filters, errors in the
 * feed, and skipped trips.
 */
#include <gtest/gtest.h>

#include "TestFeed.h"

namespace trasomat::gtfs {

namespace {

// The block of a run of the default route from Řepy to Anděl.
std::string RunBlock(const std::string& number, const std::string& departure, const std::string& arrival) {
  // The number is the cislo attribute. The first stop has only a departure (odjezd) and the last
  // only an arrival (prijezd). The two Poznamka lines are the notes the default route gives every
  // run.
  return "  <Linka cislo=\"" + number + "\">\n    <Stanice odjezd=\"" + departure + "\">Řepy</Stanice>\n" +
         "    <Stanice prijezd=\"" + arrival + "\">Anděl</Stanice>\n" +
         "    <Poznamka>Sídliště Řepy - Spojovací</Poznamka>\n    <Poznamka>směr Spojovací</Poznamka>\n  </Linka>\n";
}

// stop_times.txt rows of a trip from S1 to S2.
std::string TwoStops(const std::string& trip, const std::string& departure, const std::string& arrival) {
  // Each stop gets equal arrival and departure, with S1 as sequence 1 and S2 as sequence 2. The
  // rows have no header: kStopTimesHeader goes in front.
  return trip + "," + departure + "," + departure + ",S1,1\n" + trip + "," + arrival + "," + arrival + ",S2,2\n";
}

const char* const kStopTimesHeader = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";

// The default feed has no transfers and no platforms, so both stations get the default 2 min and
// none needs a line of its own.
TEST(ConvertFeed, WritesOneBlockPerRunInWindows1250WithCrLf) {
  TestFeed feed;
  Conversion conversion = Convert(feed);
  EXPECT_EQ(conversion.error, "");
  EXPECT_EQ(conversion.timetable, TimetableFile(RunBlock("9 1", "7:05", "7:20")));
  EXPECT_EQ(conversion.messages,
            "trasomat-gtfs: " + feed.Directory() +
                "/out.xml: 1 line (one per vehicle run), 2 stops, 2 stations; trips running on 20261014: 1 of 1; "
                "rows of stop_times.txt: 2\n"
                "trasomat-gtfs: change times: 0 stations from transfers.txt, 0 from the walk between their platforms, "
                "2 the default of 2 min; 0 stations with a time of their own\n");
}

// WriteZip("") puts the files at the zip's root, and WriteZip("gtfs-2026") puts them inside that
// folder. Both must give the same timetable.
TEST(ConvertFeed, ReadsZipFilesWithOrWithoutAFolderInside) {
  TestFeed feed;
  for (const std::string folder : {"", "gtfs-2026"}) {
    Conversion conversion = ConvertPath(feed, feed.WriteZip(folder));
    EXPECT_EQ(conversion.error, "") << folder;
    EXPECT_EQ(conversion.timetable, TimetableFile(RunBlock("9 1", "7:05", "7:20"))) << folder;
  }
}

// Seconds are cut off, not rounded: 23:58:59 gives 23:58. A time of 25:10 stays 25:10 and is not
// turned into 1:10.
TEST(ConvertFeed, KeepsTimesAfterMidnightAsWrittenAndDropsSeconds) {
  TestFeed feed;
  feed.Set("stop_times.txt", kStopTimesHeader + TwoStops("T1", "23:58:59", "25:10:30"));
  Conversion conversion = Convert(feed);
  EXPECT_NE(conversion.timetable.find("odjezd=\"23:58\">"), std::string::npos);
  EXPECT_NE(conversion.timetable.find("prijezd=\"25:10\">"), std::string::npos);
}

// A trip of frequencies.txt gives one run per headway; its own times only
// give the spacing of its stops.
TEST(ConvertFeed, ExpandsFrequencyTripsIntoRuns) {
  // With a headway of 600 s in 08:00–08:25, runs start at 8:00, 8:10 and 8:20, since 8:30 is past
  // the end. Each keeps T1's own span of 15 minutes, so they arrive at 8:15, 8:25 and 8:35. The
  // window 23:50–24:00 gives only 23:50, because 24:00 equals the end time and starts no run. The
  // runs are numbered 1 to 4 in that order.
  TestFeed feed;
  feed.Set("frequencies.txt",
           "trip_id,start_time,end_time,headway_secs\n"
           "T1,08:00:00,08:25:00,600\n"
           "T1,23:50:00,24:00:00,600\n");
  const std::string runs = RunBlock("9 1", "8:00", "8:15") + RunBlock("9 2", "8:10", "8:25") +
                           RunBlock("9 3", "8:20", "8:35") + RunBlock("9 4", "23:50", "24:05");
  EXPECT_EQ(Convert(feed).timetable, TimetableFile(runs));
}

// S2 and S3 are written under the name of their parent HN, and no platform name ("kolej") appears.
// The summary counts two stations: Řepy and Hlavní nádraží.
TEST(ConvertFeed, GroupsPlatformsUnderTheirParentStation) {
  TestFeed feed;
  feed.Set("stops.txt",
           "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
           "S1,Řepy,50.0,14.3,,\n"
           "HN,Hlavní nádraží,50.08,14.43,1,\n"
           "S2,Hlavní nádraží 1. kolej,50.081,14.431,0,HN\n"
           "S3,Hlavní nádraží 2. kolej,50.082,14.432,0,HN\n"
           "E1,Vchod Wilsonova,50.083,14.433,2,HN\n");
  feed.Set("trips.txt", "route_id,service_id,trip_id\nR1,WD,T1\nR1,WD,T2\n");
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
           "T1,07:05:00,07:05:00,S1,1\nT1,07:20:00,07:21:00,S2,2\n"
           "T2,08:05:00,08:05:00,S3,1\nT2,08:20:00,08:21:00,S1,2\n");
  Conversion conversion = Convert(feed);
  EXPECT_NE(conversion.timetable.find(Cp1250("prijezd=\"7:20\">Hlavní nádraží</Stanice>")), std::string::npos);
  EXPECT_NE(conversion.timetable.find(Cp1250("odjezd=\"8:05\">Hlavní nádraží</Stanice>")), std::string::npos);
  EXPECT_EQ(conversion.timetable.find("kolej"), std::string::npos);
  EXPECT_NE(conversion.messages.find(", 4 stops, 2 stations;"), std::string::npos);
}

// Two stops of one name 50 m apart are the two sides of one street; the
// other two of that name are towns of their own, on the same route.
TEST(ConvertFeed, MergesEqualNamesOfOnePlaceAndNamesOthersApart) {
  // N1 and N2 lie about 50 m apart and become one station, written with N1's code 100, so 101
  // never appears. N3 and N4 are far away and serve the same route, so each gets its stop code, or
  // its stop_id when the code is empty, as for N3. The result is three stations in all.
  TestFeed feed;
  feed.Set("stops.txt",
           "stop_id,stop_code,stop_name,stop_lat,stop_lon\n"
           "N1,100,Náměstí,50.0000,14.0000\n"
           "N2,101,Náměstí,50.0004,14.0002\n"
           "N3,,Náměstí,49.0000,15.0000\n"
           "N4,300,Náměstí,48.0000,16.0000\n");
  feed.Set("trips.txt", "route_id,service_id,trip_id\nR1,WD,T1\nR1,WD,T2\n");
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
           "T1,07:00:00,07:00:00,N1,1\nT1,07:30:00,07:30:00,N3,2\n"
           "T2,08:00:00,08:00:00,N4,1\nT2,08:30:00,08:30:00,N2,2\n");
  Conversion conversion = Convert(feed);
  for (const char* name : {">Náměstí [100]<", ">Náměstí [N3]<", ">Náměstí [300]<"}) {
    EXPECT_NE(conversion.timetable.find(Cp1250(name)), std::string::npos) << name;
  }
  EXPECT_EQ(conversion.timetable.find(Cp1250("Náměstí [101]")), std::string::npos);
  EXPECT_NE(conversion.messages.find(", 3 stations;"), std::string::npos);
  EXPECT_NE(conversion.messages.find(Cp1250("warning: 3 stations of one name that lie apart with the same routes, "
                                            "named with their stop code (first: Náměstí)")),
            std::string::npos);
}

// Riders tell places of one name apart by the routes that call there, in
// the order they count them; the stop code only where the routes are the
// same. Names that differ only in case are one name to a rider.
TEST(ConvertFeed, TellsStationsOfOneNameApartByTheirRoutes) {
  // A1 is served only by route 1, giving "(1)". A2 by 6 and 10 gives "(6, 10)", in number order
  // rather than text order. A3 by 1 and 6 gives "(1, 6)". Main St and MAIN ST count as one name
  // and both see only route 1, so the routes cannot tell them apart and their stop_ids are added,
  // since there is no stop_code column. Depot is unique and keeps its plain name.
  TestFeed feed;
  feed.Set("routes.txt",
           "route_id,agency_id,route_short_name,route_long_name,route_type\n"
           "R1,A,1,,1\nR6,A,6,,1\nR10,A,10,,1\n");
  feed.Set("stops.txt",
           "stop_id,stop_name,stop_lat,stop_lon\n"
           "A1,103 St,40.80,-73.96\nA2,103 St,40.79,-73.94\nA3,103 St,40.60,-73.90\n"
           "B1,Main St,41.0,-74.0\nB2,MAIN ST,41.5,-74.5\nX,Depot,40.0,-74.0\n");
  feed.Set("trips.txt", "route_id,service_id,trip_id\nR1,WD,T1\nR1,WD,T2\nR6,WD,T3\nR10,WD,T4\n");
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
           "T1,07:00:00,07:00:00,A1,1\nT1,07:30:00,07:30:00,B1,2\n"
           "T2,07:00:00,07:00:00,A3,1\nT2,07:30:00,07:30:00,B2,2\n"
           "T3,07:00:00,07:00:00,A2,1\nT3,07:30:00,07:30:00,A3,2\n"
           "T4,07:00:00,07:00:00,A2,1\nT4,07:30:00,07:30:00,X,2\n");
  Conversion conversion = Convert(feed);
  for (const char* name :
       {">103 St (1)<", ">103 St (6, 10)<", ">103 St (1, 6)<", ">Main St [B1]<", ">MAIN ST [B2]<", ">Depot<"}) {
    EXPECT_NE(conversion.timetable.find(name), std::string::npos) << name;
  }
  EXPECT_NE(conversion.messages.find(", 6 stations;"), std::string::npos);
}

// A rider cannot tell names apart that differ only in blanks or case: near
// each other they are one station, under the spelling most stops have; far
// apart they are told apart.
TEST(ConvertFeed, MergesSpellingsOfOnePlace) {
  // M1, M2 and M3 lie within about 30 m and differ only in blanks or case, so they merge. The
  // merged station takes "Main St/1 Av", which two stops have against M1's one spelling. M4 lies
  // about 110 km away, so it stays apart, and both stations carry a stop_id.
  TestFeed feed;
  feed.Set("stops.txt",
           "stop_id,stop_name,stop_lat,stop_lon\n"
           "M1,MAIN ST / 1 AV,40.0000,-74.0000\n"
           "M2,Main St/1 Av,40.0003,-74.0000\n"
           "M3,Main St/1 Av,40.0000,-74.0003\n"
           "M4,Main St / 1 Av,41.0000,-74.0000\n");
  feed.Set("trips.txt", "route_id,service_id,trip_id\nR1,WD,T1\nR1,WD,T2\n");
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
           "T1,07:00:00,07:00:00,M1,1\nT1,07:30:00,07:30:00,M4,2\n"
           "T2,08:00:00,08:00:00,M2,1\nT2,08:30:00,08:30:00,M3,2\n");
  Conversion conversion = Convert(feed);
  EXPECT_NE(conversion.timetable.find("odjezd=\"7:00\">Main St/1 Av [M1]<"), std::string::npos);
  EXPECT_NE(conversion.timetable.find("prijezd=\"7:30\">Main St / 1 Av [M4]<"), std::string::npos);
  EXPECT_EQ(conversion.timetable.find("MAIN"), std::string::npos);
  EXPECT_NE(conversion.messages.find("warning: 1 name of one place that differs only in blanks or case, merged "
                                     "(first: MAIN ST / 1 AV as Main St/1 Av)\n"),
            std::string::npos);
}

// Nobody is on board before the first stop where anyone boards, and nobody
// after the last where anyone alights: such stops are left out as well.
TEST(ConvertFeed, LeavesOutTimesWhereNobodyBoardsOrAlights) {
  // By pickup_type and drop_off_type, a value of 1 means nobody boards or nobody alights. S0 comes
  // before the first stop where anyone boards and S6 after the last where anyone alights, so both
  // are dropped. S3 allows neither and is dropped too. A stop where riders only board shows only
  // its departure (A, B at 7:11). A stop where they only alight shows only its arrival (D at 7:30,
  // E).
  TestFeed feed;
  feed.Set("stops.txt", "stop_id,stop_name\nS0,Depot\nS1,A\nS2,B\nS3,C\nS4,D\nS5,E\nS6,Garage\n");
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\n"
           "T1,06:50:00,06:50:00,S0,0,1,0\n"
           "T1,07:00:00,07:00:00,S1,1,0,1\n"
           "T1,07:10:00,07:11:00,S2,2,0,1\n"
           "T1,07:20:00,07:21:00,S3,3,1,1\n"
           "T1,07:30:00,07:31:00,S4,4,1,0\n"
           "T1,07:40:00,07:40:00,S5,5,1,0\n"
           "T1,07:50:00,07:50:00,S6,6,0,1\n");
  EXPECT_EQ(Convert(feed).timetable, TimetableFile("  <Linka cislo=\"9 1\">\n"
                                                   "    <Stanice odjezd=\"7:00\">A</Stanice>\n"
                                                   "    <Stanice odjezd=\"7:11\">B</Stanice>\n"
                                                   "    <Stanice prijezd=\"7:30\">D</Stanice>\n"
                                                   "    <Stanice prijezd=\"7:40\">E</Stanice>\n"
                                                   "    <Poznamka>Sídliště Řepy - Spojovací</Poznamka>\n"
                                                   "    <Poznamka>směr Spojovací</Poznamka>\n"
                                                   "  </Linka>\n"));
}

// S2 has no times, so it gets the midpoint of 7:00 and 7:20, which is 7:10. S3 has only a
// departure and S4 only an arrival, so the missing half is filled from the given one. The warning
// counts 1, so only S2 is counted as interpolated. The stop_sequence values 10, 20, … need not be
// consecutive.
TEST(ConvertFeed, SpacesStopsWithoutTimesEvenlyBetweenTimedOnes) {
  TestFeed feed;
  feed.Set("stops.txt", "stop_id,stop_name\nS1,A\nS2,B\nS3,C\nS4,D\n");
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
           "T1,07:00:00,07:00:00,S1,10\n"
           "T1,,,S2,20\n"
           "T1,,07:20:00,S3,30\n"
           "T1,07:30:00,,S4,40\n");
  Conversion conversion = Convert(feed);
  EXPECT_NE(conversion.timetable.find("<Stanice prijezd=\"7:10\" odjezd=\"7:10\">B<"), std::string::npos);
  EXPECT_NE(conversion.timetable.find("<Stanice prijezd=\"7:20\" odjezd=\"7:20\">C<"), std::string::npos);
  EXPECT_NE(conversion.messages.find("warning: 1 stop time interpolated between timed stops\n"), std::string::npos);
}

// Route short name, then the trip's short name or a counter of the route's
// runs by departure; repeats get /2.
TEST(ConvertFeed, NumbersEveryRunDifferently) {
  // T1 and T2 share the short name 7401, so the later one becomes "Os 7401/2". R2 has no short
  // name, so its long name is used and its runs are counted by departure: T4 at 8:00 is 1 and T3
  // at 9:00 is 2, even though T3 comes first in trips.txt. R3 has neither name, so its route_id is
  // used.
  TestFeed feed;
  feed.Set("routes.txt",
           "route_id,agency_id,route_short_name,route_long_name,route_type\n"
           "R1,A,Os,,2\nR2,A,,Pražský okruh,3\nR3,A,,,3\n");
  feed.Set("trips.txt",
           "route_id,service_id,trip_id,trip_short_name\n"
           "R1,WD,T1,7401\nR1,WD,T2,7401\nR2,WD,T3,\nR2,WD,T4,\nR3,WD,T5,\n");
  feed.Set("stop_times.txt", kStopTimesHeader + TwoStops("T1", "06:00:00", "06:10:00") +
                                 TwoStops("T2", "07:00:00", "07:10:00") + TwoStops("T3", "09:00:00", "09:10:00") +
                                 TwoStops("T4", "08:00:00", "08:10:00") + TwoStops("T5", "10:00:00", "10:10:00"));
  Conversion conversion = Convert(feed);
  std::string numbers;
  // Collects every cislo value in file order; 7 is the length of the text cislo=".
  for (size_t at = conversion.timetable.find("cislo=\""); at != std::string::npos;
       at = conversion.timetable.find("cislo=\"", at + 1)) {
    numbers += conversion.timetable.substr(at + 7, conversion.timetable.find('"', at + 7) - at - 7) + ";";
  }
  EXPECT_EQ(numbers, Cp1250("Os 7401;Os 7401/2;Pražský okruh 1;Pražský okruh 2;R3 1;"));
  // A long name already used as the number is not repeated as a note.
  EXPECT_EQ(conversion.timetable.find(Cp1250("<Poznamka>Pražský okruh")), std::string::npos);
}

// The agency is written as a note only while the written runs come from more than one agency. The
// agency and route-type filters apply together: in the last case A and B are allowed, but only
// route type 2 passes, which leaves only S7.
TEST(ConvertFeed, NamesTheAgencyOnlyWhenRunsAreOfSeveral) {
  TestFeed feed;
  feed.Set("agency.txt",
           "agency_id,agency_name,agency_url,agency_timezone\n"
           "A,Dopravní podnik,https://a.example,Europe/Prague\n"
           "B,České dráhy,https://b.example,Europe/Prague\n");
  feed.Set("routes.txt",
           "route_id,agency_id,route_short_name,route_long_name,route_type\n"
           "R1,A,9,,0\nR2,B,S7,,2\n");
  feed.Set("trips.txt", "route_id,service_id,trip_id\nR1,WD,T1\nR2,WD,T2\n");
  feed.Set("stop_times.txt",
           kStopTimesHeader + TwoStops("T1", "06:00:00", "06:10:00") + TwoStops("T2", "07:00:00", "07:10:00"));
  const struct {
    std::vector<std::string> agencies;
    std::vector<int> routeTypes;
    std::vector<std::string> present, absent;
  } cases[] = {
      {{}, {}, {"\"9 1\"", "\"S7 1\"", "<Poznamka>Dopravní podnik<", "<Poznamka>České dráhy<"}, {}},
      {{"B"}, {}, {"\"S7 1\""}, {"\"9 1\"", "<Poznamka>"}},
      {{}, {0, 3}, {"\"9 1\""}, {"\"S7 1\"", "<Poznamka>"}},
      {{"A", "B"}, {2}, {"\"S7 1\""}, {"\"9 1\""}},
  };
  for (const auto& c : cases) {
    ConvertOptions options;
    options.agencies = c.agencies;
    options.routeTypes = c.routeTypes;
    Conversion conversion = Convert(feed, kServiceDate, options);
    for (const std::string& text : c.present)
      EXPECT_NE(conversion.timetable.find(Cp1250(text)), std::string::npos) << text;
    for (const std::string& text : c.absent)
      EXPECT_EQ(conversion.timetable.find(Cp1250(text)), std::string::npos) << text;
  }
}

// Each case replaces or removes one file of the default feed. Row 1 is the header, so the first
// data row is row 2. "7:5:00" and "07:60:00" are refused as times. The quoted "T9" is unquoted
// before it is looked up, so the message names T9. Without calendar.txt the default feed has no
// service file at all. A headway of 0 and an empty agency.txt are refused as well. No timetable is
// written after any error.
TEST(ConvertFeed, ReportsABrokenFeedWithFileAndRow) {
  const struct {
    std::string file;
    const char* contents;  // nullptr removes the file
    std::string error;
  } cases[] = {
      {"stops.txt", nullptr, "the feed has no stops.txt"},
      {"stop_times.txt", "trip_id,arrival_time,departure_time,stop_id\nT1,07:00:00,07:00:00,S1\n",
       "stop_times.txt: missing column stop_sequence"},
      {"stop_times.txt",
       "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT1,07:00:00,07:00:00,S1,1\nT1,07:10:00,7:5:00,S2,"
       "2\n",
       "stop_times.txt, row 3: bad departure_time \"7:5:00\""},
      {"stop_times.txt", "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT1,07:00:00,07:60:00,S1,1\n",
       "stop_times.txt, row 2: bad departure_time \"07:60:00\""},
      {"stop_times.txt", "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT1,07:00:00,07:00:00,S9,1\n",
       "stop_times.txt, row 2: unknown stop_id \"S9\""},
      {"stop_times.txt",
       "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT1,07:00:00,07:00:00,S1,1\n\"T9\",07:00:00,07:00:00,"
       "S1,1\n",
       "stop_times.txt, row 3: unknown trip_id \"T9\""},
      {"stop_times.txt", "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT1,07:00:00,07:00:00,S1,x\n",
       "stop_times.txt, row 2: bad stop_sequence \"x\""},
      {"trips.txt", "route_id,service_id,trip_id\nR9,WD,T1\n", "trips.txt, row 2: unknown route_id \"R9\""},
      {"trips.txt", "route_id,service_id,trip_id\nR1,WD,T1\nR1,WD,T1\n",
       "trips.txt, row 3: trip_id \"T1\" appears twice"},
      {"routes.txt", "route_id,agency_id,route_short_name,route_type\nR1,X,9,0\n",
       "routes.txt, row 2: unknown agency_id \"X\""},
      {"routes.txt", "route_id,route_short_name\nR1,9\n", "routes.txt: missing column route_type"},
      {"stops.txt", "stop_id,stop_name,parent_station\nS1,A,\nS2,B,P9\n",
       "stops.txt, row 3: unknown parent_station \"P9\""},
      {"stops.txt", "stop_id,stop_name,stop_lat,stop_lon\nS1,A,50.1,north\n",
       "stops.txt, row 2: bad stop_lon \"north\""},
      {"calendar.txt",
       "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
       "WD,1,1,1,1,1,0,0,2026-01-01,20261231\n",
       "calendar.txt, row 2: bad start_date \"2026-01-01\""},
      {"calendar.txt", nullptr, "the feed has neither calendar.txt nor calendar_dates.txt"},
      {"frequencies.txt", "trip_id,start_time,end_time,headway_secs\nT1,08:00:00,09:00:00,0\n",
       "frequencies.txt, row 2: bad headway_secs \"0\""},
      {"agency.txt", "", "agency.txt: no header row"},
  };
  for (const auto& c : cases) {
    TestFeed feed;
    if (c.contents == nullptr) {
      feed.Remove(c.file);
    } else {
      feed.Set(c.file, c.contents);
    }
    Conversion conversion = Convert(feed);
    EXPECT_EQ(conversion.error, c.error) << c.file;
    EXPECT_EQ(conversion.timetable, "") << c.file;
  }
}

// The default trip does not run on 20261017. Only the start of the open error is compared.
TEST(ConvertFeed, RefusesADateWithoutRunsAndAMissingFeed) {
  TestFeed feed;
  EXPECT_EQ(Convert(feed, "20261017").error,
            "no trip runs on 20261017 (of 1 trip in the feed; see --date, --agency and --route-type)");
  EXPECT_EQ(ConvertPath(feed, feed.Directory() + "/missing.zip").error.rfind("cannot open the feed ", 0), 0u);
}

// T2 and T3 have one stop each, so 2 are skipped. The first is reported at row 4, the first row of
// T2, after the header and T1's rows 2–3. T4 goes from 9:00 back to 8:50 and is reported at its
// first row, 6. Only T1 is written, giving 1 line.
TEST(ConvertFeed, SkipsTripsItCannotWriteAndCountsThem) {
  TestFeed feed;
  feed.Set("trips.txt", "route_id,service_id,trip_id\nR1,WD,T1\nR1,WD,T2\nR1,WD,T3\nR1,WD,T4\n");
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
           "T1,07:00:00,07:00:00,S1,1\nT1,07:10:00,07:10:00,S2,2\n"
           "T2,07:00:00,07:00:00,S1,1\n"
           "T3,08:00:00,08:00:00,S1,1\n"
           "T4,09:00:00,09:00:00,S1,1\nT4,08:50:00,08:50:00,S2,2\n");
  Conversion conversion = Convert(feed);
  EXPECT_EQ(conversion.error, "");
  EXPECT_NE(conversion.messages.find("warning: 2 trips skipped: fewer than two stops where passengers board or alight "
                                     "(first: trip T2 at stop_times.txt, row 4)\n"),
            std::string::npos);
  EXPECT_NE(conversion.messages.find(
                "warning: 1 trip skipped: times go backwards (first: trip T4 at stop_times.txt, row 6)\n"),
            std::string::npos);
  EXPECT_NE(conversion.messages.find(": 1 line (one per vehicle run), 2 stops, 2 stations;"), std::string::npos);
}

}  // namespace

}  // namespace trasomat::gtfs

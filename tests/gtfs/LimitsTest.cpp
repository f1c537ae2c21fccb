#include <gtest/gtest.h>

#include "TestFeed.h"

namespace trasomat::gtfs {

namespace {

// `count` copies of `row`.
std::string Repeat(const std::string& row, size_t count) {
  std::string rows;
  rows.reserve(row.size() * count);
  for (size_t i = 0; i < count; ++i) rows += row;
  return rows;
}

// 2 MB of rows of a trip that does not run on the date: read and dropped,
// but they pack a thousand to one, as no real feed does.
void SetPackedTightly(TestFeed& feed) {
  feed.Set("trips.txt", "route_id,service_id,trip_id\nR1,WD,T1\nR1,SUNDAYS,T9\n");
  feed.Set("stop_times.txt",
           "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
           "T1,07:05:00,07:05:00,S1,1\nT1,07:20:00,07:21:00,S2,2\n" +
               Repeat("T9,07:00:00,07:00:00,S1,1\n", 80'000));
}

TEST(Limits, AZipFileThatUnpacksFarBeyondItsSizeStopsTheConversion) {
  TestFeed feed;
  SetPackedTightly(feed);
  const std::string zip = feed.WriteZip();

  const Conversion refused = ConvertPath(feed, zip);
  EXPECT_EQ(refused.error.rfind("stop_times.txt, row ", 0), 0u) << refused.error;
  EXPECT_NE(refused.error.find(": unpacks to more than 100 times its "), std::string::npos) << refused.error;
  EXPECT_TRUE(refused.error.ends_with(" packed bytes (--max-unpack-ratio raises the limit)")) << refused.error;
  EXPECT_EQ(refused.timetable, "");

  ConvertOptions raised;
  raised.limits.unpackRatio = 100'000;
  EXPECT_EQ(ConvertPath(feed, zip, kServiceDate, raised).error, "");
  EXPECT_EQ(Convert(feed).error, "") << "a folder is not unpacked";
}

// A row beyond 1 MB fails where it starts, whether one field grows (a
// quotation mark left open) or the fields are many.
TEST(Limits, ARowLongerThanAMegabyteStopsTheConversion) {
  const std::string openQuote = "stop_id,stop_name\nS1,\"Řepy\nS2,Anděl\n" + Repeat("S3,Hlavní nádraží\n", 70'000);
  const std::string manyFields = "stop_id,stop_name\nS1,Řepy" + std::string(1'100'000, ',') + "\nS2,Anděl\n";
  for (const std::string& stops : {openQuote, manyFields}) {
    TestFeed feed;
    feed.Set("stops.txt", stops);
    EXPECT_EQ(Convert(feed).error, "stops.txt, row 2: a row longer than 1 MB (a quotation mark left open?)");
  }
}

// Twelve short rows that would make a run every second all day, a million
// runs: refused while frequencies.txt is read, before any run is made.
TEST(Limits, FrequenciesThatMakeTooManyRunsStopTheConversion) {
  TestFeed feed;
  feed.Set("frequencies.txt", "trip_id,start_time,end_time,headway_secs\n" + Repeat("T1,00:00:00,24:00:00,1\n", 12));
  EXPECT_EQ(Convert(feed).error,
            "frequencies.txt, row 13: the trips of frequencies.txt make 1,036,800 runs up to here, more than "
            "1,000,000 (--max-frequency-runs raises the limit)");

  ConvertOptions fewer;
  fewer.limits.frequencyRuns = 3;
  feed.Set("frequencies.txt",
           "trip_id,start_time,end_time,headway_secs\nT1,08:00:00,08:20:00,600\nT1,09:00:00,09:20:00,600\n");
  EXPECT_EQ(Convert(feed, kServiceDate, fewer).error,
            "frequencies.txt, row 3: the trips of frequencies.txt make 4 runs up to here, more than 3 "
            "(--max-frequency-runs raises the limit)");
}

// The stop lines count every stop of the trip once per run.
TEST(Limits, FrequencyRunsThatWriteTooManyStopLinesStopTheConversion) {
  TestFeed feed;
  feed.Set("frequencies.txt",
           "trip_id,start_time,end_time,headway_secs\nT1,08:00:00,08:20:00,600\nT1,09:00:00,09:20:00,600\n");
  ConvertOptions options;
  options.limits.frequencyStops = 7;
  EXPECT_EQ(Convert(feed, kServiceDate, options).error,
            "frequencies.txt, row 3: the runs of frequency trips would write 8 stop lines up to here, more than 7 "
            "(--max-frequency-stops raises the limit)");
  options.limits.frequencyStops = 8;
  EXPECT_EQ(Convert(feed, kServiceDate, options).error, "");
}

}  // namespace

}  // namespace trasomat::gtfs

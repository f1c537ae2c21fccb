// Searches on real timetables (Long Island rail and New York subway) when the
// shared data folder is beside the project; skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TimetableText.h"
#include "search/FindJourney.h"

namespace {

const std::filesystem::path kDataFolder = std::filesystem::path(TRASOMAT_SOURCE_DIR) / ".." / "shared" / "data";

std::string Unpack(const std::filesystem::path& gzipFile) {
  std::string command = "gzip -dc '" + gzipFile.string() + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  char chunk[65536];
  size_t read;
  while (pipe != nullptr && (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, read);
  if (pipe != nullptr) pclose(pipe);
  return text;
}

struct RealTimetable {
  const char* name;
  int32_t stations;
  int32_t lines;
};

class RealTimetableTest : public ::testing::TestWithParam<RealTimetable> {};

// Every query of the data set: where a journey is found it leaves from the
// start, each ride boards where the one before was left, and it ends at the
// destination.
TEST_P(RealTimetableTest, LoadsAndFindsConnectedJourneys) {
  const RealTimetable& data = GetParam();
  std::filesystem::path file = kDataFolder / (std::string(data.name) + ".xml.gz");
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no " << file;

  Timetable timetable;
  LoadTimetableText(timetable, Unpack(file));
  EXPECT_EQ(timetable.GetStationCount(), data.stations);
  EXPECT_EQ(timetable.GetLineCount(), data.lines);

  std::ifstream queries(kDataFolder / (std::string(data.name) + ".queries.tsv"));
  std::string line;
  int asked = 0, found = 0;
  while (std::getline(queries, line)) {
    std::istringstream fields(line);
    std::string from, to, time;
    std::getline(fields, from, '\t');
    std::getline(fields, to, '\t');
    std::getline(fields, time);
    int32_t start = timetable.FindStation(from), destination = timetable.FindStation(to);
    ASSERT_GE(start, 0) << from;
    ASSERT_GE(destination, 0) << to;
    MinuteOfDay departure = std::stoi(time.substr(0, time.find(':'))) * 60 + std::stoi(time.substr(time.find(':') + 1));

    Ride rides[kMaxRides];
    int32_t count = FindJourney(start, -1, destination, departure, 4, timetable, rides);
    ++asked;
    if (count < 0) continue;
    ++found;
    ASSERT_LE(count, 5);
    EXPECT_EQ(rides[0].boarding, start) << line;
    EXPECT_EQ(rides[count - 1].alighting, destination) << line;
    for (int32_t i = 1; i < count; ++i) EXPECT_EQ(rides[i].boarding, rides[i - 1].alighting) << line;
  }
  EXPECT_EQ(asked, 300);
  EXPECT_GT(found, asked * 8 / 10);
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealTimetableTest,
                         ::testing::Values(RealTimetable{"lirr", 125, 945}, RealTimetable{"subway", 463, 8497}),
                         [](const ::testing::TestParamInfo<RealTimetable>& test) { return std::string(test.param.name); });

}  // namespace

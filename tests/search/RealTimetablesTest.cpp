// Searches on real timetables (Long Island rail and New York subway) when the
// shared data folder is beside the project; skipped elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "SharedData.h"
#include "search/FindJourney.h"

namespace trasomat {

namespace {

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
  const SharedDataSet* shared = SharedDataSet::Load(data.name);
  if (shared == nullptr) GTEST_SKIP() << "no shared data " << data.name;

  const Timetable& timetable = shared->timetable.timetable;
  EXPECT_EQ(timetable.GetStationCount(), data.stations);
  EXPECT_EQ(timetable.GetLineCount(), data.lines);

  int asked = 0, found = 0;
  SearchStorage storage;
  for (const SharedDataSet::Query& query : shared->queries) {
    std::string line = std::to_string(asked);
    std::optional<Journey> journey =
        FindJourney(shared->timetable, JourneyQuery{query.from, std::nullopt, query.to, query.departure, 4}, storage);
    ++asked;
    if (!journey) continue;
    ++found;
    std::span<const Ride> rides = journey->GetRides();
    ASSERT_LE(rides.size(), 5u);
    EXPECT_EQ(rides.front().boarding, query.from) << line;
    EXPECT_EQ(rides.back().alighting, query.to) << line;
    for (size_t i = 1; i < rides.size(); ++i) EXPECT_EQ(rides[i].boarding, rides[i - 1].alighting) << line;
  }
  EXPECT_EQ(asked, 300);
  EXPECT_GT(found, asked * 8 / 10);
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealTimetableTest,
                         ::testing::Values(RealTimetable{"lirr", 125, 945}, RealTimetable{"subway", 463, 8497}),
                         [](const ::testing::TestParamInfo<RealTimetable>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace

}  // namespace trasomat

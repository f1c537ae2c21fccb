// The search against the reference that rides every departure one by one:
// on random timetables and on the real ones beside the project, every answer
// must be the same rides, and every journeys document the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "RandomTimetable.h"
#include "ReferenceFindJourney.h"
#include "SharedData.h"
#include "TimetableText.h"
#include "documents/Documents.h"
#include "documents/TextSender.h"
#include "search/FindJourney.h"

namespace trasomat {

namespace {

int EnvironmentCount(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : otherwise;
}

std::string Describe(const JourneyQuery& query) {
  return " from " + std::to_string(query.start.value) + " via " + std::to_string(query.via ? query.via->value : -1) +
         " to " + std::to_string(query.destination.value) + " at " + std::to_string(query.departure) + " transfers " +
         std::to_string(query.transfers);
}

// Both searches for one question; a failure names the question.
void ExpectSameAnswer(const IndexedTimetable& timetable, const JourneyQuery& query, SearchStorage& storage,
                      const std::string& where) {
  std::optional<Journey> expected = ReferenceFindJourney(timetable.timetable, query);
  std::optional<Journey> actual = FindJourney(timetable, query, storage);
  ASSERT_EQ(actual.has_value(), expected.has_value()) << where << Describe(query);
  if (expected) {
    ASSERT_EQ(DescribeJourney(timetable.timetable, *actual), DescribeJourney(timetable.timetable, *expected))
        << where << Describe(query);
    ASSERT_EQ(DescribeShownStops(*actual), DescribeShownStops(*expected)) << where << Describe(query);
  }
}

// The journeys document as the service sends it, made with each search.
void ExpectSameDocument(const IndexedTimetable& timetable, const JourneyQuery& query, int32_t count,
                        SearchStorage& storage, const std::string& where) {
  TextSender expected, actual;
  SendJourneys(expected, timetable.timetable, query, count,
               [&](const JourneyQuery& next) { return ReferenceFindJourney(timetable.timetable, next); });
  SendJourneys(actual, timetable, query, count, storage);
  ASSERT_EQ(actual.text, expected.text) << where << Describe(query) << " count " << count;
}

// TRASOMAT_DIFFERENTIAL_TIMETABLES sets how many timetables are drawn.
TEST(FindJourneyDifferential, RandomTimetables) {
  int timetables = EnvironmentCount("TRASOMAT_DIFFERENTIAL_TIMETABLES", 2000);
  std::mt19937 random(20261217);
  SearchStorage storage;
  for (int n = 0; n < timetables; ++n) {
    std::string text = RandomTimetableText(random);
    IndexedTimetable timetable;
    LoadTimetableText(timetable, text);
    std::uniform_int_distribution<int32_t> stationIndex(0, timetable.timetable.GetStationCount() - 1);
    auto station = [&] { return StationIndex{stationIndex(random)}; };
    auto departure = [&] { return std::uniform_int_distribution<int32_t>(0, 1440)(random); };
    auto transfers = [&] { return std::uniform_int_distribution<int32_t>(0, 11)(random); };
    std::string where = "timetable " + std::to_string(n) + ":\n" + text + "\n";
    for (int q = 0; q < 40; ++q) {
      std::optional<StationIndex> via;
      if (random() % 3 == 0) via = station();
      // Drawn one by one: the order of drawing is part of the test's sequence.
      StationIndex start = station();
      StationIndex destination = station();
      MinuteOfDay minute = departure();
      ExpectSameAnswer(timetable, JourneyQuery{start, via, destination, minute, transfers()}, storage, where);
      if (HasFatalFailure()) return;
    }
    StationIndex start = station();
    StationIndex destination = station();
    MinuteOfDay minute = departure();
    int32_t changes = transfers();
    ExpectSameDocument(timetable, JourneyQuery{start, std::nullopt, destination, minute, changes},
                       1 + static_cast<int32_t>(random() % 8), storage, where);
    if (HasFatalFailure()) return;
  }
}

// TRASOMAT_DIFFERENTIAL_REAL_QUERIES sets how many queries of each file are
// asked ("all" for every one), each with several transfer counts and vias.
class RealDifferentialTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RealDifferentialTest, SameAnswersAsTheReference) {
  const SharedDataSet* data = SharedDataSet::Load(GetParam());
  if (data == nullptr) GTEST_SKIP() << "no shared data " << GetParam();
  const char* all = std::getenv("TRASOMAT_DIFFERENTIAL_REAL_QUERIES");
  size_t count = all != nullptr && std::string(all) == "all"
                     ? data->queries.size()
                     : static_cast<size_t>(EnvironmentCount("TRASOMAT_DIFFERENTIAL_REAL_QUERIES", 6));
  std::mt19937 random(7);
  SearchStorage storage;
  for (size_t q = 0; q < count && q < data->queries.size(); ++q) {
    const SharedDataSet::Query& query = data->queries[q * data->queries.size() / std::min(count, data->queries.size())];
    for (int32_t transfers : {0, 1, 2, 4, 11}) {
      std::optional<StationIndex> via;
      if (transfers % 2 != 0)
        via = StationIndex{static_cast<int32_t>(random() % data->timetable.timetable.GetStationCount())};
      ExpectSameAnswer(data->timetable, JourneyQuery{query.from, via, query.to, query.departure, transfers}, storage,
                       GetParam());
      if (HasFatalFailure()) return;
    }
    ExpectSameDocument(data->timetable, JourneyQuery{query.from, std::nullopt, query.to, query.departure, 4}, 5,
                       storage, GetParam());
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealDifferentialTest,
                         ::testing::Values("lirr", "subway", "bus_bk", "subway+changes", "bus_bk+changes"),
                         [](const ::testing::TestParamInfo<const char*>& test) {
                           std::string name = test.param;
                           std::replace(name.begin(), name.end(), '+', '_');
                           return name;
                         });

}  // namespace

}  // namespace trasomat

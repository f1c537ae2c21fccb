// The search against the reference that rides every departure one by one:
// on random timetables and on the real ones beside the project, every answer
// must be the same rides, and every journeys document the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "RandomTimetable.h"
#include "ReferenceFindJourney.h"
#include "SharedData.h"
#include "CapturingSender.h"
#include "TimetableText.h"
#include "documents/Documents.h"

namespace {

int EnvironmentCount(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : otherwise;
}

// Both searches for one question; a failure names the question.
void ExpectSameAnswer(const Timetable& timetable, int32_t start, int32_t via, int32_t destination,
                      MinuteOfDay departure, int32_t transfers, const std::string& where) {
  Ride expected[kMaxRides], actual[kMaxRides];
  int32_t expectedCount = ReferenceFindJourney(start, via, destination, departure, transfers, timetable, expected);
  int32_t actualCount = FindJourney(start, via, destination, departure, transfers, timetable, actual);
  std::string question = where + " from " + std::to_string(start) + " via " + std::to_string(via) + " to " +
                         std::to_string(destination) + " at " + std::to_string(departure) + " transfers " +
                         std::to_string(transfers);
  ASSERT_EQ(actualCount, expectedCount) << question;
  if (expectedCount > 0) {
    ASSERT_EQ(DescribeRides(timetable, actual, actualCount), DescribeRides(timetable, expected, expectedCount))
        << question;
  }
}

// The journeys document as the service sends it, made with each search.
void ExpectSameDocument(const Timetable& timetable, int32_t start, int32_t via, int32_t destination,
                        MinuteOfDay departure, int32_t transfers, int32_t count, const std::string& where) {
  CapturingSender expected, actual;
  SendJourneys(expected, timetable, start, destination, via, departure, transfers, count, ReferenceFindJourney);
  SendJourneys(actual, timetable, start, destination, via, departure, transfers, count);
  ASSERT_EQ(actual.sent, expected.sent) << where << " from " << start << " via " << via << " to " << destination
                                        << " at " << departure << " transfers " << transfers << " count " << count;
}

// TRASOMAT_DIFFERENTIAL_TIMETABLES sets how many timetables are drawn.
TEST(FindJourneyDifferential, RandomTimetables) {
  int timetables = EnvironmentCount("TRASOMAT_DIFFERENTIAL_TIMETABLES", 2000);
  std::mt19937 random(20261217);
  for (int n = 0; n < timetables; ++n) {
    std::string text = RandomTimetableText(random);
    Timetable timetable;
    LoadTimetableText(timetable, text);
    int32_t stations = timetable.GetStationCount();
    std::uniform_int_distribution<int32_t> station(0, stations - 1);
    for (int q = 0; q < 40; ++q) {
      int32_t via = random() % 3 == 0 ? station(random) : -1;
      MinuteOfDay departure = std::uniform_int_distribution<int32_t>(0, 1440)(random);
      int32_t transfers = std::uniform_int_distribution<int32_t>(0, 11)(random);
      ExpectSameAnswer(timetable, station(random), via, station(random), departure, transfers,
                       "timetable " + std::to_string(n) + ":\n" + text + "\n");
      if (HasFatalFailure()) return;
    }
    ExpectSameDocument(timetable, station(random), -1, station(random), std::uniform_int_distribution<int32_t>(0, 1440)(random),
                       std::uniform_int_distribution<int32_t>(0, 11)(random), 1 + static_cast<int32_t>(random() % 8),
                       "timetable " + std::to_string(n) + ":\n" + text + "\n");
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
  size_t count = all != nullptr && std::string(all) == "all" ? data->queries.size()
                                                              : static_cast<size_t>(EnvironmentCount("TRASOMAT_DIFFERENTIAL_REAL_QUERIES", 6));
  std::mt19937 random(7);
  for (size_t q = 0; q < count && q < data->queries.size(); ++q) {
    const SharedDataSet::Query& query = data->queries[q * data->queries.size() / std::min(count, data->queries.size())];
    for (int32_t transfers : {0, 1, 2, 4, 11}) {
      int32_t via = transfers % 2 == 0 ? -1 : static_cast<int32_t>(random() % data->timetable.GetStationCount());
      ExpectSameAnswer(data->timetable, query.from, via, query.to, query.departure, transfers, GetParam());
      if (HasFatalFailure()) return;
    }
    ExpectSameDocument(data->timetable, query.from, -1, query.to, query.departure, 4, 5, GetParam());
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(SharedData, RealDifferentialTest, ::testing::Values("lirr", "subway", "bus_bk"),
                         [](const ::testing::TestParamInfo<const char*>& test) { return std::string(test.param); });

}  // namespace

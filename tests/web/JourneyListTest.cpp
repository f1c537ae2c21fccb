#include "JourneyList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Clock.h"

namespace trasomat::web {

namespace {

// One journey of a timetable that runs every day: its first line, when it
// leaves and arrives (minutes of its day, the arrival maybe past midnight)
// and how often one changes.
struct DailyJourney {
  const char* line;
  int departure;
  int arrival;
  int changes;
};

std::string ServerClock(int minute) {
  const int timeOfDay = TimeOfDay(minute);
  const std::string hours = std::to_string(timeOfDay / 60);
  const std::string minutes = std::to_string(timeOfDay % 60);
  return (hours.size() < 2 ? "0" : "") + hours + ":" + (minutes.size() < 2 ? "0" : "") + minutes;
}

// The journey as the server's document has it: its rides one after the
// other, the changes made where the first ride arrives.
Journey Document(const DailyJourney& daily) {
  Journey journey;
  for (int ride = 0; ride <= daily.changes; ++ride) {
    const int leaves = ride == 0 ? daily.departure : daily.arrival;
    journey.rides.push_back(
        {ride == 0 ? daily.line : "spoj",
         {{"A", std::nullopt, ServerClock(leaves)}, {"B", ServerClock(daily.arrival), std::nullopt}},
         {}});
  }
  return journey;
}

// The timetable server's journeys document on a timetable of these journeys:
// from a minute on, the journey of the earliest arrival (the fewest changes
// and then the earliest departure among equals), then from one minute after
// its departure, until the count is reached or a first line comes again.
class DailyServer {
 public:
  explicit DailyServer(std::vector<DailyJourney> journeys) : journeys_(std::move(journeys)) {}

  Result<std::vector<Journey>, Failure> Search(int minuteOfDay, int count) {
    ++searches_;
    std::vector<Journey> found;
    std::vector<std::string> firstLines;
    int next = minuteOfDay;
    while (static_cast<int>(found.size()) < count) {
      const DailyJourney* best = nullptr;
      int bestArrival = 0;
      for (const DailyJourney& journey : journeys_) {
        const int arrival = NextAt(journey.departure, next) - journey.departure + journey.arrival;
        if (!best || arrival < bestArrival || (arrival == bestArrival && journey.changes < best->changes)) {
          best = &journey;
          bestArrival = arrival;
        }
      }
      if (!best || std::count(firstLines.begin(), firstLines.end(), best->line) != 0) break;
      firstLines.push_back(best->line);
      found.push_back(Document(*best));
      next = TimeOfDay(best->departure + 1);
    }
    return found;
  }

  JourneySource GetSource() {
    return [this](int minuteOfDay, int count) { return Search(minuteOfDay, count); };
  }
  int GetSearches() const { return searches_; }

 private:
  std::vector<DailyJourney> journeys_;
  int searches_ = 0;
};

std::vector<int> Departures(const Result<std::vector<TimedJourney>, Failure>& journeys) {
  std::vector<int> departures;
  for (const TimedJourney& journey : *journeys) departures.push_back(journey.departure);
  return departures;
}

void ExpectNoneOutdone(const std::vector<TimedJourney>& journeys) {
  for (const TimedJourney& earlier : journeys) {
    for (const TimedJourney& later : journeys) EXPECT_FALSE(IsOutdoneBy(earlier, later)) << earlier.departure;
  }
}

constexpr int kHour = 60;
constexpr int kDay = 1440;

// Five trains that all reach the same last train of the day (as from New
// York to Montauk), then journeys of their own.
const std::vector<DailyJourney> kFeeders = {
    {"L1", 8 * kHour + 44, 14 * kHour + 26, 1},  {"L2", 9 * kHour + 19, 14 * kHour + 26, 1},
    {"L3", 9 * kHour + 32, 14 * kHour + 26, 1},  {"L4", 10 * kHour + 22, 14 * kHour + 26, 1},
    {"L5", 10 * kHour + 32, 14 * kHour + 26, 0}, {"L6", 12 * kHour, 15 * kHour, 0},
    {"L7", 13 * kHour, 17 * kHour, 1},           {"L8", 13 * kHour + 30, 17 * kHour, 0},
    {"L9", 16 * kHour, 18 * kHour, 0},           {"L10", 17 * kHour, 19 * kHour, 0},
};

TEST(JourneyListTest, JourneysOfNoUseGiveWayToLaterOnes) {
  DailyServer server(kFeeders);
  const auto journeys = JourneysFrom(server.GetSource(), 8 * kHour, 3);
  ASSERT_TRUE(journeys);
  EXPECT_EQ(Departures(journeys), (std::vector<int>{10 * kHour + 32, 12 * kHour, 13 * kHour + 30}));
  ExpectNoneOutdone(*journeys);
  EXPECT_LE(server.GetSearches(), kMostSourceRequests);
}

TEST(JourneyListTest, LaterJourneysRunIntoTheNextDay) {
  DailyServer server(kFeeders);
  const auto journeys = JourneysFrom(server.GetSource(), 13 * kHour + 31, 3);
  ASSERT_TRUE(journeys);
  EXPECT_EQ(Departures(journeys), (std::vector<int>{16 * kHour, 17 * kHour, kDay + 10 * kHour + 32}));
  EXPECT_EQ(DayOf(journeys->back().departure), 1);
}

TEST(JourneyListTest, EarlierJourneysAreTheLastBeforeTheTime) {
  DailyServer server(kFeeders);
  // Before 10:32 the morning's trains all reach the 14:26 of the 10:32: the
  // journeys before it are those of the day before.
  const auto journeys = JourneysBefore(server.GetSource(), 10 * kHour + 32, 3);
  ASSERT_TRUE(journeys);
  EXPECT_EQ(Departures(journeys), (std::vector<int>{13 * kHour + 30 - kDay, 16 * kHour - kDay, 17 * kHour - kDay}));
  ExpectNoneOutdone(*journeys);
  EXPECT_LE(server.GetSearches(), kMostSourceRequests);

  const auto afternoon = JourneysBefore(server.GetSource(), 17 * kHour, 2);
  ASSERT_TRUE(afternoon);
  EXPECT_EQ(Departures(afternoon), (std::vector<int>{13 * kHour + 30, 16 * kHour}));
}

TEST(JourneyListTest, AListCoversOneDayAtMost) {
  // Two journeys a day: five asked for give the two of the next day, not the
  // same runs again on the days after.
  const std::vector<DailyJourney> night = {{"N1", 23 * kHour + 50, 24 * kHour + 20, 0},
                                           {"N2", 5 * kHour, 6 * kHour, 0}};
  DailyServer server(night);
  const auto fromEvening = JourneysFrom(server.GetSource(), 23 * kHour, 5);
  ASSERT_TRUE(fromEvening);
  EXPECT_EQ(Departures(fromEvening), (std::vector<int>{23 * kHour + 50, kDay + 5 * kHour}));
  EXPECT_EQ(fromEvening->front().arrival, kDay + 20);

  // 24:00 asks for the next day's journeys.
  const auto fromMidnight = JourneysFrom(server.GetSource(), kDay, 5);
  ASSERT_TRUE(fromMidnight);
  EXPECT_EQ(Departures(fromMidnight), (std::vector<int>{kDay + 5 * kHour, kDay + 23 * kHour + 50}));

  const auto beforeMorning = JourneysBefore(server.GetSource(), 6 * kHour, 5);
  ASSERT_TRUE(beforeMorning);
  EXPECT_EQ(Departures(beforeMorning), (std::vector<int>{23 * kHour + 50 - kDay, 5 * kHour}));
}

TEST(JourneyListTest, TheSearchesAreBounded) {
  // Every journey is outdone by the next one, so none is ever settled.
  int searches = 0;
  const JourneySource endless = [&](int minuteOfDay, int) -> Result<std::vector<Journey>, Failure> {
    ++searches;
    return std::vector<Journey>{Document({"X", minuteOfDay, 23 * kHour + 59, 0})};
  };
  const auto later = JourneysFrom(endless, 6 * kHour, 5);
  ASSERT_TRUE(later);
  EXPECT_EQ(searches, kMostSourceRequests);
  EXPECT_EQ(later->size(), 1u);

  searches = 0;
  const auto earlier = JourneysBefore(endless, 6 * kHour, 5);
  ASSERT_TRUE(earlier);
  EXPECT_EQ(searches, kMostSourceRequests);
}

TEST(JourneyListTest, AFailedSearchFailsTheList) {
  const JourneySource failing = [](int, int) -> Result<std::vector<Journey>, Failure> {
    return Fail(BadGateway("Server jízdních řádů teď neodpovídá."));
  };
  for (const auto& list : {JourneysFrom(failing, 0, 5), JourneysBefore(failing, 0, 5)}) {
    ASSERT_FALSE(list);
    EXPECT_EQ(list.GetError().status, kBadGateway);
  }
}

TEST(JourneyListTest, NoJourneyIsAnEmptyList) {
  DailyServer server({});
  EXPECT_TRUE(JourneysFrom(server.GetSource(), 0, 5)->empty());
  EXPECT_TRUE(JourneysBefore(server.GetSource(), 0, 5)->empty());
}

}  // namespace

}  // namespace trasomat::web

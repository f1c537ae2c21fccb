/*
 * Checks that PlaceJourney lays a journey's clock times on one line of minutes that only runs
 * forward from the earliest minute asked for, so that times past midnight, or written past 24,
 * come later and not earlier. It also checks that IsOutdoneBy compares two placed journeys. Each
 * case builds rides with MakeRide, places the journey, and checks its departure, arrival, length
 * and the wait before each change.
 */
#include "TimedJourney.h"

#include <gtest/gtest.h>

namespace trasomat::web {

namespace {

using Time = std::optional<std::string>;

// A ride on line "L" with two stops: the first has only a departure and the second only an
// arrival. Either time may be unknown.
Ride MakeRide(const char* from, Time departure, const char* to, Time arrival) {
  return {"L", {{from, std::nullopt, std::move(departure)}, {to, std::move(arrival), std::nullopt}}, {}};
}

TEST(TimedJourneyTest, TimesRunForwardOverMidnight) {
  const struct {
    const char* name;
    Journey journey;
    int earliest;
    int departure;
    std::optional<int> arrival;
    // One wait per change, for ride 1 onwards, in minutes; it is unknown when the arrival before
    // it is.
    std::vector<std::optional<int>> waits;
  } kCases[] = {
      {"one ride", {{MakeRide("A", "07:33", "B", "08:51")}}, 420, 453, 531, {}},
      {"a change", {{MakeRide("A", "07:33", "B", "07:41"), MakeRide("B", "07:50", "C", "08:20")}}, 420, 453, 500, {9}},
      {"the next day", {{MakeRide("A", "06:00", "B", "06:30")}}, 1380, 1800, 1830, {}},
      {"asked for 24:00", {{MakeRide("A", "00:10", "B", "00:40")}}, 1440, 1450, 1480, {}},
      {"past midnight", {{MakeRide("A", "23:50", "B", "00:20")}}, 1380, 1430, 1460, {}},
      {"hours past 24",
       {{MakeRide("A", "23:50", "B", "24:30"), MakeRide("B", "00:40", "C", "01:00")}},
       1380,
       1430,
       1500,
       {10}},
      {"a wait over midnight",
       {{MakeRide("A", "23:00", "B", "23:50"), MakeRide("B", "05:10", "C", "06:00")}},
       1380,
       1380,
       1800,
       {320}},
      {"before the time asked", {{MakeRide("A", "22:00", "B", "23:00")}}, -120, -120, -60, {}},
      {"an arrival missing", {{MakeRide("A", "07:33", "B", std::nullopt)}}, 420, 453, std::nullopt, {}},
      {"a wait unknown",
       {{MakeRide("A", "07:33", "B", std::nullopt), MakeRide("B", "07:50", "C", "08:20")}},
       420,
       453,
       500,
       {std::nullopt}},
  };
  // Worked cases. For "the next day", the earliest is 1380 (23:00), and 06:00 would lie before it,
  // so it becomes 1440 + 360 = 1800. For "hours past 24", 24:30 is 1470, 00:40 must follow it, so
  // it becomes 1480, a wait of 10. For "before the time asked", the earliest is -120, which is
  // 22:00 of the day before.
  for (const auto& c : kCases) {
    const TimedJourney timed = PlaceJourney(c.journey, c.earliest);
    EXPECT_EQ(timed.departure, c.departure) << c.name;
    EXPECT_EQ(timed.arrival, c.arrival) << c.name;
    // The length is the arrival minus the departure, and it is unknown whenever the arrival is.
    EXPECT_EQ(timed.GetMinutes(), c.arrival ? std::optional(*c.arrival - c.departure) : std::nullopt) << c.name;
    ASSERT_EQ(timed.rides.size(), c.journey.rides.size()) << c.name;
    // GetWait(ride) is read from the second ride on, matching waits[ride - 1].
    for (std::size_t ride = 1; ride < timed.rides.size(); ++ride) EXPECT_EQ(timed.GetWait(ride), c.waits[ride - 1]);
  }
}

// With one stop the departure is its second time, 07:02 = 422, and there is no stop to arrive at.
TEST(TimedJourneyTest, ARideOfOneStopHasNoKnownEnd) {
  // A ride round a loop, boarded and left at the same station: the server
  // prints its boarding stop alone.
  const Journey loop{{{"Okruh", {{"A", "07:00", "07:02"}}, {}}}};
  const TimedJourney timed = PlaceJourney(loop, 420);
  EXPECT_EQ(timed.departure, 422);
  EXPECT_EQ(timed.arrival, std::nullopt);
}

TEST(TimedJourneyTest, AJourneyIsOutdoneByALaterOneThatIsNoWorse) {
  const auto timed = [](const char* departure, Time arrival, int rides) {
    Journey journey;
    for (int ride = 0; ride < rides; ++ride) journey.rides.push_back(MakeRide("A", departure, "B", arrival));
    // The rides all repeat the same A to B times and only their count differs. Placing them from
    // minute 0 keeps the clock times as plain minutes.
    return PlaceJourney(journey, 0);
  };
  const TimedJourney early = timed("08:00", "10:00", 2);
  const struct {
    const char* name;
    TimedJourney later;
    bool outdone;
  } kCases[] = {
      {"leaves later, arrives as early", timed("09:00", "10:00", 2), true},
      {"leaves later, arrives earlier, fewer changes", timed("09:00", "09:50", 1), true},
      {"leaves later, arrives later", timed("09:00", "10:01", 2), false},
      {"leaves later with more changes", timed("09:00", "09:50", 3), false},
      {"leaves as early", timed("08:00", "09:50", 1), false},
      {"arrival unknown", timed("09:00", std::nullopt, 1), false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsOutdoneBy(early, c.later), c.outdone) << c.name;
  // A journey whose own arrival is unknown is never outdone, even by a later one that arrives and
  // has fewer rides.
  EXPECT_FALSE(IsOutdoneBy(timed("08:00", std::nullopt, 2), timed("09:00", "10:00", 1)));
}

}  // namespace

}  // namespace trasomat::web

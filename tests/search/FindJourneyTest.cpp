#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ReferenceFindJourney.h"
#include "TimetableText.h"
#include "search/FindJourney.h"

namespace trasomat {

namespace {

// Hand-checked journeys. Each query is asked of the search and of the
// reference search, and both must give the journey written out here: the
// differential test holds the two to each other, these hold both to the rules.

// Stations A to D, lines 1 to 3: a change at B beats the direct line 3.
constexpr const char* kSmallNetwork =
    "<Linka cislo=\"1\">\n"
    "<Stanice odjezd=\"8:00\">A</Stanice>\n"
    "<Stanice prijezd=\"8:20\" odjezd=\"8:20\">B</Stanice>\n"
    "<Stanice prijezd=\"8:40\">C</Stanice>\n"
    "<Linka cislo=\"2\">\n"
    "<Stanice odjezd=\"8:30\">B</Stanice>\n"
    "<Stanice prijezd=\"9:00\">D</Stanice>\n"
    "<Linka cislo=\"3\">\n"
    "<Stanice odjezd=\"8:10\">A</Stanice>\n"
    "<Stanice prijezd=\"9:30\">D</Stanice>\n";

struct Query {
  const char* from;
  const char* via;  // nullptr: none
  const char* to;
  MinuteOfDay departure;
  int32_t transfers;
  const char* expected;  // "" when no journey is found
};

class FindJourneyTest : public ::testing::Test {
 protected:
  void Load(const char* text) { LoadTimetableText(timetable_, text); }

  JourneyQuery Asked(const Query& q) const {
    return QueryByNames(timetable_.timetable, q.from, q.to, q.departure, q.transfers, q.via);
  }

  std::string Describe(const std::optional<Journey>& journey) const {
    return journey ? DescribeJourney(timetable_.timetable, *journey) : "";
  }

  std::string Search(const Query& q, SearchStorage& storage) {
    return Describe(FindJourney(timetable_, Asked(q), storage));
  }

  void ExpectAll(std::initializer_list<Query> queries) {
    for (const Query& q : queries) {
      SCOPED_TRACE(std::string(q.from) + " -> " + q.to + " via " + (q.via ? q.via : "-") + " at " +
                   std::to_string(q.departure) + ", transfers " + std::to_string(q.transfers));
      EXPECT_EQ(Search(q, storage_), q.expected) << "search";
      EXPECT_EQ(Describe(ReferenceFindJourney(timetable_.timetable, Asked(q))), q.expected) << "reference search";
    }
  }

  IndexedTimetable timetable_;
  SearchStorage storage_;
};

TEST_F(FindJourneyTest, SmallNetwork) {
  Load(kSmallNetwork);
  const char* withChange = "1: A -> B\n2: B -> D\n";
  ExpectAll({
      {"A", nullptr, "D", 470, 1, withChange},
      {"A", nullptr, "D", 470, 0, "3: A -> D\n"},  // no change allowed
      {"A", nullptr, "D", 481, 1, "3: A -> D\n"},  // line 1 only tomorrow: 3 is earlier
      {"A", nullptr, "B", 481, 0, "1: A -> B\n"},  // tomorrow's run of line 1
      {"A", nullptr, "D", 470, -1, ""},
      {"A", nullptr, "D", 470, 10, withChange},
      {"A", nullptr, "D", 470, 11, withChange},
      {"A", nullptr, "D", 470, 50, withChange},
      {"A", nullptr, "D", 1440, 1, withChange},  // midnight at the end of the day
      {"A", nullptr, "D", 0, 1, withChange},
      {"C", nullptr, "D", 470, 5, ""},  // nothing departs from C
      {"A", "B", "D", 470, 1, withChange},
      {"A", "B", "C", 470, 0, "1: A -> C\n"},  // passing the via station is enough
      {"A", "C", "D", 470, 5, ""},
      {"A", "D", "D", 470, 1, withChange},  // via = destination: as without
      {"A", "A", "D", 470, 5, ""},          // the start does not count as via
  });
}

TEST_F(FindJourneyTest, ChangeInTheSameMinuteAndTies) {
  Load(
      "<Linka cislo=\"early\">\n<Stanice odjezd=\"8:00\">A</Stanice>\n<Stanice prijezd=\"9:00\">F</Stanice>\n"
      "<Linka cislo=\"late\">\n<Stanice odjezd=\"8:30\">A</Stanice>\n<Stanice prijezd=\"9:00\">F</Stanice>\n"
      "<Linka cislo=\"feeder\">\n<Stanice odjezd=\"8:05\">A</Stanice>\n<Stanice prijezd=\"8:20\">B</Stanice>\n"
      "<Linka cislo=\"onward\">\n<Stanice odjezd=\"8:20\">B</Stanice>\n<Stanice prijezd=\"8:30\">E</Stanice>\n"
      "<Stanice prijezd=\"9:00\">F</Stanice>\n");
  ExpectAll({
      {"A", nullptr, "E", 470, 1, "feeder: A -> B\nonward: B -> E\n"},  // no minimum change time
      {"A", nullptr, "F", 470, 1, "late: A -> F\n"},  // one ride beats two; the latest departure is written first
  });
}

TEST_F(FindJourneyTest, AChangeTakesTheStationsChangeTime) {
  Load(
      "<Prestup minut=\"3\">B</Prestup>\n"
      "<Linka cislo=\"feeder\">\n<Stanice odjezd=\"8:05\">A</Stanice>\n<Stanice prijezd=\"8:20\">B</Stanice>\n"
      "<Linka cislo=\"onward\">\n<Stanice odjezd=\"8:20\">B</Stanice>\n<Stanice prijezd=\"8:30\">E</Stanice>\n"
      "<Linka cislo=\"later\">\n<Stanice odjezd=\"8:25\">B</Stanice>\n<Stanice prijezd=\"8:40\">E</Stanice>\n");
  ExpectAll({
      {"A", nullptr, "E", 480, 1, "feeder: A -> B\nlater: B -> E\n"},  // 8:20 + 3 minutes misses onward
      {"B", nullptr, "E", 500, 0, "onward: B -> E\n"},                 // none before the first ride
      {"A", "B", "E", 480, 1, "feeder: A -> B\nlater: B -> E\n"},      // a change at the via station too
  });

  // The default for every station; passing the via station on a ride is no change.
  Load(
      "<Prestup minut=\"10\"/>\n"
      "<Linka cislo=\"through\">\n<Stanice odjezd=\"8:00\">A</Stanice>\n"
      "<Stanice prijezd=\"8:20\" odjezd=\"8:21\">B</Stanice>\n<Stanice prijezd=\"8:50\">E</Stanice>\n"
      "<Linka cislo=\"feeder\">\n<Stanice odjezd=\"8:05\">A</Stanice>\n<Stanice prijezd=\"8:20\">B</Stanice>\n"
      "<Linka cislo=\"onward\">\n<Stanice odjezd=\"8:25\">B</Stanice>\n<Stanice prijezd=\"8:40\">E</Stanice>\n");
  ExpectAll({
      {"A", "B", "E", 470, 1, "through: A -> E\n"},
      {"A", nullptr, "E", 470, 1, "through: A -> E\n"},
      {"B", nullptr, "E", 505, 0, "onward: B -> E\n"},
  });
}

TEST_F(FindJourneyTest, Midnight) {
  Load(
      "<Linka cislo=\"evening\">\n<Stanice odjezd=\"23:10\">P</Stanice>\n<Stanice prijezd=\"23:58\">R</Stanice>\n"
      "<Linka cislo=\"night\">\n<Stanice odjezd=\"23:20\">P</Stanice>\n<Stanice prijezd=\"0:05\">R</Stanice>\n"
      // a run written past midnight is boarded at its stop 24:12
      "<Linka cislo=\"owl\">\n<Stanice odjezd=\"23:50\">P</Stanice>\n"
      "<Stanice prijezd=\"24:10\" odjezd=\"24:12\">Q</Stanice>\n<Stanice prijezd=\"24:30\">R</Stanice>\n"
      "<Linka cislo=\"dawn\">\n<Stanice odjezd=\"0:20\">Q</Stanice>\n<Stanice prijezd=\"0:50\">R</Stanice>\n");
  ExpectAll({
      {"P", nullptr, "R", 1380, 0, "evening: P -> R\n"},  // 0:05 after midnight is later than 23:58
      {"P", nullptr, "R", 1395, 0, "night: P -> R\n"},
      {"Q", nullptr, "R", 5, 0, "owl: Q -> R\n"},
      {"Q", nullptr, "R", 13, 0, "dawn: Q -> R\n"},
      {"P", nullptr, "R", 1425, 3, "owl: P -> R\n"},  // tomorrow's evening run comes later
  });
}

TEST_F(FindJourneyTest, LinesCallingTwiceAndRoundTrips) {
  Load(
      "<Linka cislo=\"loop\">\n<Stanice odjezd=\"10:00\">A</Stanice>\n"
      "<Stanice prijezd=\"10:10\" odjezd=\"10:10\">B</Stanice>\n"
      "<Stanice prijezd=\"10:20\" odjezd=\"10:20\">A</Stanice>\n<Stanice prijezd=\"10:30\">C</Stanice>\n");
  ExpectAll({
      {"A", nullptr, "A", 595, 0, "loop: A -> A\n"},  // a start equal to the destination needs a ride back
      {"A", "A", "C", 595, 0, "loop: A -> C\n"},      // passing the start again satisfies the via station
      {"B", nullptr, "B", 595, 0, ""},
      {"B", nullptr, "B", 595, 1, "loop: B -> A\nloop: A -> B\n"},  // back with tomorrow's run
      {"A", nullptr, "C", 615, 0, "loop: A -> C\n"},                // boarded at the second call
  });
}

// A ride shows its line from the first call at the boarding station through
// the first call at the alighting station from there: on lines calling at a
// station twice, not always the calls the search boarded and left at.
TEST_F(FindJourneyTest, RidesShowTheirLineFromTheFirstCallAtTheBoardingStation) {
  Load(
      "<Linka cislo=\"loop\">\n<Stanice odjezd=\"10:00\">A</Stanice>\n"
      "<Stanice prijezd=\"10:10\" odjezd=\"10:10\">B</Stanice>\n"
      "<Stanice prijezd=\"10:20\" odjezd=\"10:20\">A</Stanice>\n<Stanice prijezd=\"10:30\">C</Stanice>\n"
      "<Linka cislo=\"twice\">\n<Stanice odjezd=\"8:00\">A</Stanice>\n"
      "<Stanice prijezd=\"8:10\" odjezd=\"8:10\">C</Stanice>\n"
      "<Stanice prijezd=\"8:20\" odjezd=\"8:20\">V</Stanice>\n<Stanice prijezd=\"8:30\">C</Stanice>\n"
      "<Linka cislo=\"back\">\n<Stanice odjezd=\"7:00\">C</Stanice>\n"
      "<Stanice prijezd=\"7:10\" odjezd=\"7:10\">A</Stanice>\n<Stanice prijezd=\"7:20\">C</Stanice>\n");
  const struct {
    Query query;
    const char* shown;
  } cases[] = {
      {{"B", nullptr, "A", 595, 0, "loop: B -> A\n"}, "1..2"},
      {{"A", nullptr, "C", 615, 0, "loop: A -> C\n"}, "0..3"},  // boarded at the second call at A
      {{"A", nullptr, "A", 595, 0, "loop: A -> A\n"}, "0..0"},  // left at the station boarded: that stop alone
      {{"A", "V", "C", 470, 0, "twice: A -> C\n"}, "0..1"},     // left after the via station, at the second call
      {{"A", nullptr, "C", 425, 0, "back: A -> C\n"}, "1..2"},  // the line called at C before A
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.query.from) + " -> " + c.query.to);
    std::optional<Journey> found = FindJourney(timetable_, Asked(c.query), storage_);
    std::optional<Journey> reference = ReferenceFindJourney(timetable_.timetable, Asked(c.query));
    ASSERT_TRUE(found && reference);
    EXPECT_EQ(Describe(found), c.query.expected);
    EXPECT_EQ(DescribeShownStops(*found), c.shown) << "search";
    EXPECT_EQ(DescribeShownStops(*reference), c.shown) << "reference search";
  }
}

TEST_F(FindJourneyTest, StopsWithoutTimesAreReachedByNoLabelButPassTheViaStation) {
  Load(
      "<Linka cislo=\"x\">\n<Stanice odjezd=\"8:00\">A</Stanice>\n<Stanice >V</Stanice>\n"
      "<Stanice prijezd=\"9:00\">C</Stanice>\n");
  ExpectAll({
      {"A", nullptr, "V", 470, 3, ""},
      {"A", "V", "C", 470, 0, "x: A -> C\n"},
  });
}

TEST_F(FindJourneyTest, LineIsNotBoardedAgainTwoDaysLater) {
  // M reaches A1 today and B2 the next day; K boarded at A1 today may be boarded
  // at B2 tomorrow, not on the day after.
  const char* lines =
      "<Linka cislo=\"K\">\n<Stanice odjezd=\"0:30\">B2</Stanice>\n<Stanice prijezd=\"0:40\" "
      "odjezd=\"0:40\">W</Stanice>\n"
      "<Stanice prijezd=\"8:00\" odjezd=\"8:00\">A1</Stanice>\n<Stanice prijezd=\"9:00\">Z</Stanice>\n"
      "<Linka cislo=\"M\">\n<Stanice odjezd=\"7:00\">S</Stanice>\n<Stanice prijezd=\"7:30\" "
      "odjezd=\"7:30\">A1</Stanice>\n";
  Load((std::string(lines) + "<Stanice prijezd=\"24:20\">B2</Stanice>\n").c_str());
  ExpectAll({{"S", nullptr, "W", 420, 1, "M: S -> B2\nK: B2 -> W\n"}});

  Load((std::string(lines) + "<Stanice prijezd=\"25:00\">B2</Stanice>\n").c_str());
  ExpectAll({{"S", nullptr, "W", 420, 1, ""}});
}

TEST_F(FindJourneyTest, EndsAfterTwoStagesWithoutImprovement) {
  const char* chain =
      "<Linka cislo=\"c1\">\n<Stanice odjezd=\"6:00\">S</Stanice>\n<Stanice prijezd=\"6:10\">P1</Stanice>\n"
      "<Linka cislo=\"c2\">\n<Stanice odjezd=\"6:20\">P1</Stanice>\n<Stanice prijezd=\"6:30\">P2</Stanice>\n"
      "<Linka cislo=\"c3\">\n<Stanice odjezd=\"6:40\">P2</Stanice>\n<Stanice prijezd=\"6:50\">P3</Stanice>\n"
      "<Linka cislo=\"c4\">\n<Stanice odjezd=\"7:00\">P3</Stanice>\n<Stanice prijezd=\"7:10\">D</Stanice>\n";
  Load(chain);
  ExpectAll({{"S", nullptr, "D", 300, 5, "c1: S -> P1\nc2: P1 -> P2\nc3: P2 -> P3\nc4: P3 -> D\n"}});

  // A slow direct line reaches D in stage 1; stages 2 and 3 bring nothing
  // better, so the search ends before the chain arrives in stage 4.
  Load((std::string(chain) + "<Linka cislo=\"direct\">\n<Stanice odjezd=\"6:00\">S</Stanice>\n"
                             "<Stanice prijezd=\"12:00\">D</Stanice>\n")
           .c_str());
  ExpectAll({{"S", nullptr, "D", 300, 5, "direct: S -> D\n"}});

  // One stage without improvement is not the end: a chain of three rides
  // that arrives in stage 3 still beats the direct line of stage 1.
  Load(
      "<Linka cislo=\"c1\">\n<Stanice odjezd=\"6:00\">S</Stanice>\n<Stanice prijezd=\"6:10\">P1</Stanice>\n"
      "<Linka cislo=\"c2\">\n<Stanice odjezd=\"6:20\">P1</Stanice>\n<Stanice prijezd=\"6:30\">P2</Stanice>\n"
      "<Linka cislo=\"c3\">\n<Stanice odjezd=\"6:40\">P2</Stanice>\n<Stanice prijezd=\"7:10\">D</Stanice>\n"
      "<Linka cislo=\"direct\">\n<Stanice odjezd=\"6:00\">S</Stanice>\n<Stanice prijezd=\"12:00\">D</Stanice>\n");
  ExpectAll({{"S", nullptr, "D", 300, 5, "c1: S -> P1\nc2: P1 -> P2\nc3: P2 -> D\n"}});
}

TEST_F(FindJourneyTest, OfEqualArrivalsTheFirstWrittenStays) {
  // B and C are both reached in layer 1 and both reach D at 9:00 in layer 2:
  // stations are tried in ascending order, so the ride from B is written first.
  Load(
      "<Linka cislo=\"s1\">\n<Stanice odjezd=\"8:00\">S</Stanice>\n<Stanice prijezd=\"8:10\">B</Stanice>\n"
      "<Linka cislo=\"s2\">\n<Stanice odjezd=\"8:00\">S</Stanice>\n<Stanice prijezd=\"8:10\">C</Stanice>\n"
      "<Linka cislo=\"b\">\n<Stanice odjezd=\"8:20\">B</Stanice>\n<Stanice prijezd=\"9:00\">D</Stanice>\n"
      "<Linka cislo=\"c\">\n<Stanice odjezd=\"8:20\">C</Stanice>\n<Stanice prijezd=\"9:00\">D</Stanice>\n");
  ExpectAll({{"S", nullptr, "D", 470, 1, "s1: S -> B\nb: B -> D\n"}});

  // With the via station V: in stage 2 the ride that passes V (r, from W,
  // tried in phase A's pass) reaches D at 9:00 before phase B's pass rides q
  // from V to D at 9:00 as well.
  Load(
      "<Linka cislo=\"p\">\n<Stanice odjezd=\"8:00\">S</Stanice>\n<Stanice prijezd=\"8:10\">V</Stanice>\n"
      "<Linka cislo=\"q\">\n<Stanice odjezd=\"8:20\">V</Stanice>\n<Stanice prijezd=\"9:00\">D</Stanice>\n"
      "<Linka cislo=\"w\">\n<Stanice odjezd=\"8:00\">S</Stanice>\n<Stanice prijezd=\"8:05\">W</Stanice>\n"
      "<Linka cislo=\"r\">\n<Stanice odjezd=\"8:15\">W</Stanice>\n"
      "<Stanice prijezd=\"8:30\" odjezd=\"8:30\">V</Stanice>\n<Stanice prijezd=\"9:00\">D</Stanice>\n");
  ExpectAll({
      {"S", "V", "D", 470, 1, "w: S -> W\nr: W -> D\n"},
      // Without via, V is tried before W, and of V's departures the latest
      // first: r at 8:30 is written before q at 8:20.
      {"S", nullptr, "D", 470, 1, "p: S -> V\nr: V -> D\n"},
  });
}

TEST_F(FindJourneyTest, SearchesRunningAtOnceEachGetTheirOwnAnswer) {
  Load(kSmallNetwork);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      SearchStorage storage;  // each thread its own, as each server worker
      for (int i = 0; i < 200; ++i) {
        bool direct = (i + t) % 2 == 0;
        std::string found = Search({"A", nullptr, "D", 470, direct ? 0 : 1, ""}, storage);
        if (found != (direct ? "3: A -> D\n" : "1: A -> B\n2: B -> D\n")) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

TEST_F(FindJourneyTest, RideOfNoTimeArrivesInTheMinuteOfDeparture) {
  Load("<Linka cislo=\"1\">\n<Stanice odjezd=\"8:00\">A</Stanice>\n<Stanice prijezd=\"8:00\">B</Stanice>\n");
  ExpectAll({{"A", nullptr, "B", 480, 2, "1: A -> B\n"}});
}

}  // namespace

}  // namespace trasomat

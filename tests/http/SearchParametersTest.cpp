/*
 * Tests the two stages a search query goes through: ReadSearchFields splits it into six raw text
 * fields by key, and CheckSearchFields turns them into station indices, a departure minute, a
 * transfer count and a connection count against a three-station timetable. Read chains them as a
 * request does and returns the first error text or the checked search. Cases cover defaults, odd
 * values that still pass, name matching and the message each failing check gives.
 */
#include "http/SearchParameters.h"

#include <gtest/gtest.h>

#include "TimetableText.h"

namespace trasomat {

namespace {

using namespace std::string_literals;

// Minute 600 is 10:00, the departure used when odjezd is empty or missing.
constexpr MinuteOfDay kNow = 600;

const char* const kTimetable =
    "<Linka cislo=\"1\">\n"
    "  <Stanice odjezd=\"8:00\">A</Stanice>\n"
    "  <Stanice prijezd=\"8:20\" odjezd=\"8:21\">Plzen hl.n.</Stanice>\n"
    "  <Stanice prijezd=\"8:40\">Nové Město</Stanice>\n"
    "</Linka>\n";

class SearchParametersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTimetableText(timetable, kTimetable); }

  struct Outcome {
    std::string errorText;
    CheckedSearch search;
  };

  // Read, then checked, as a search request's query is.
  static Outcome Read(std::string query) {
    Result<SearchFields> read = ReadSearchFields(std::move(query));
    // A reading error returns before checking, so a bad time form or an unknown key is reported
    // even when a station is missing or unknown, as with "odjezd=7.30&odkud=Z".
    if (!read) return {read.GetError(), {}};
    Result<CheckedSearch> checked = CheckSearchFields(*read, timetable, kNow);
    if (!checked) return {checked.GetError(), {}};
    return {"", *checked};
  }

  // FindStation gives nullopt for an unknown name, so comparing against it shows which station a
  // query resolved to.
  static std::optional<StationIndex> Station(const char* name) { return timetable.FindStation(name); }

  static inline Timetable timetable;
};

TEST_F(SearchParametersTest, FormWithOnlyStartAndDestinationSearchesFromNow) {
  // Empty values act as absent: odjezd gives kNow, prestupy 0, spojeni 5, and pres no via station.
  Outcome outcome = Read("odkud=A&odjezd=&kam=Plzen+hl.n.&prestupy=&pres=&spojeni=");
  EXPECT_EQ(outcome.errorText, "");
  const CheckedSearch& search = outcome.search;
  EXPECT_EQ(search.fromName, "A");
  EXPECT_EQ(search.toName, "Plzen hl.n.");
  EXPECT_EQ(search.query.start, Station("A"));
  EXPECT_EQ(search.query.destination, Station("Plzen hl.n."));
  EXPECT_EQ(search.query.via, std::nullopt);
  EXPECT_EQ(search.query.departure, kNow);
  EXPECT_EQ(search.query.transfers, 0);
  EXPECT_EQ(search.count, 5);
}

TEST_F(SearchParametersTest, AllSixKeysAreStored) {
  // 7%3A30 is accepted as 7:30, 7 * 60 + 30 = 450, whereas the lowercase 12%3a30 in a later test
  // is rejected.
  Outcome outcome = Read("odkud=Plzen+hl.n.&kam=A&pres=Nové+Město&odjezd=7%3A30&prestupy=2&spojeni=3");
  EXPECT_EQ(outcome.errorText, "");
  const CheckedSearch& search = outcome.search;
  EXPECT_EQ(search.query.start, Station("Plzen hl.n."));
  EXPECT_EQ(search.query.destination, Station("A"));
  EXPECT_EQ(search.query.via, Station("Nové Město"));
  EXPECT_EQ(search.query.departure, 450);
  EXPECT_EQ(search.query.transfers, 2);
  EXPECT_EQ(search.count, 3);
}

TEST_F(SearchParametersTest, OddButAcceptedQueries) {
  struct AcceptedCase {
    const char* query;
    MinuteOfDay departure;
    int32_t transfers;
    int32_t count;
  };
  // As the table expects: a via equal to the start passes; an unknown key with an empty value, or
  // a trailing word without '=', is ignored; unreadable prestupy gives 0; "0100x" gives 100; 24:00
  // is 1440 and 12:75 is 12 * 60 + 75 = 795; "7+30" reads as 7:30; with repeated keys the last
  // value wins, 1230 giving 750 and spojeni 2.
  const AcceptedCase cases[] = {
      {"odkud=A&kam=A&pres=A", kNow, 0, 5},
      {"x=&odkud=A&kam=A", kNow, 0, 5},
      {"odkud=A&kam=A&abc", kNow, 0, 5},
      {"odkud=A&kam=A&prestupy=abc&spojeni=0", kNow, 0, 0},
      {"odkud=A&kam=A&prestupy=99&spojeni=100", kNow, 99, 100},
      {"odkud=A&kam=A&spojeni=0100x", kNow, 0, 100},
      {"odkud=A&kam=A&odjezd=24:00", 1440, 0, 5},
      {"odkud=A&kam=A&odjezd=0:00", 0, 0, 5},
      {"odkud=A&kam=A&odjezd=12:75", 795, 0, 5},
      {"odkud=A&kam=A&odjezd=7+30", 450, 0, 5},
      {"odkud=A&kam=A&odjezd=12h30&odjezd=1230&spojeni=1&spojeni=2", 750, 0, 2},
  };
  for (const AcceptedCase& accepted : cases) {
    SCOPED_TRACE(accepted.query);
    Outcome outcome = Read(accepted.query);
    EXPECT_EQ(outcome.errorText, "");
    EXPECT_EQ(outcome.search.query.departure, accepted.departure);
    EXPECT_EQ(outcome.search.query.transfers, accepted.transfers);
    EXPECT_EQ(outcome.search.count, accepted.count);
  }
}

TEST_F(SearchParametersTest, NamesAreMatchedWholeAndOnlyPlusIsDecoded) {
  // '+' becomes a space and the later odkud wins; %E9 stays literal, and matching is
  // case-sensitive with a trailing space kept, so "a" and "A " match no station.
  EXPECT_EQ(Read("odkud=A&kam=Nové+Město").search.query.destination, Station("Nové Město"));
  EXPECT_EQ(Read("odkud=Plzen+hl.n.&odkud=A&kam=A").search.query.start, Station("A"));
  EXPECT_EQ(Read("odkud=Nov%E9+M%ECsto&kam=A").errorText,
            "Parametr odkud \"Nov%E9 M%ECsto\" neodpovida zadne stanici!");
  EXPECT_EQ(Read("odkud=a&kam=A").errorText, "Parametr odkud \"a\" neodpovida zadne stanici!");
  EXPECT_EQ(Read("odkud=A+&kam=A").errorText, "Parametr odkud \"A \" neodpovida zadne stanici!");
}

TEST_F(SearchParametersTest, EachProblemHasItsMessageAndTheFirstOneStands) {
  // Checks run as odkud, kam, pres, odjezd, spojeni, prestupy, and the first failure is reported.
  // A reading error beats any of them wherever it stands: "x=1" wins over a bad time even when it
  // follows. An empty key leaves the kam after it missing, and spojeni quotes only the digits it
  // read, "1000000" from "1000000x".
  const std::pair<const char*, const char*> cases[] = {
      {"", "Chybi parametr odkud v /NajdiSpojeni!"},
      {"kam=Z", "Chybi parametr odkud v /NajdiSpojeni!"},
      {"odkud=Z&kam=Z", "Parametr odkud \"Z\" neodpovida zadne stanici!"},
      {"odkud=A", "Chybi parametr kam v /NajdiSpojeni!"},
      {"odkud=A&=x&kam=A", "Chybi parametr kam v /NajdiSpojeni!"},
      {"odkud=A&kam=Z&pres=Z", "Parametr kam \"Z\" neodpovida zadne stanici!"},
      {"odkud=A&kam=A&pres=Z&odjezd=30:00", "Parametr pres \"Z\" neodpovida zadne stanici!"},
      {"odkud=A&kam=A&odjezd=24:01&spojeni=-1", "Parametr odjezd je mimo rozsah!"},
      {"odkud=A&kam=A&odjezd=-1:30", "Parametr odjezd je mimo rozsah!"},
      {"odkud=A&kam=A&spojeni=-1&prestupy=-1", "Parametr spojeni \"-1\" je mimo rozsah!"},
      {"odkud=A&kam=A&spojeni=101", "Parametr spojeni \"101\" je vetsi nez 100!"},
      {"odkud=A&kam=A&spojeni=1000000x&prestupy=-1", "Parametr spojeni \"1000000\" je vetsi nez 100!"},
      {"odkud=A&kam=A&prestupy=-2", "Parametr prestupy \"-2\" je mimo rozsah!"},
      {"odkud=A&kam=A&odjezd=730", "Odjezd \"730\" je ve spatnem formatu!"},
      {"odkud=A&kam=A&odjezd=12%3a30", "Odjezd \"12%3a30\" je ve spatnem formatu!"},
      {"odjezd=7.30&odkud=Z", "Odjezd \"7.30\" je ve spatnem formatu!"},
      {"odjezd=730&odjezd=7:30&odkud=A&kam=A", "Odjezd \"730\" je ve spatnem formatu!"},
      {"odjezd=730&x=1", "Neznamy parametr \"x\" v /NajdiSpojeni!"},
      {"x=1&odjezd=730", "Neznamy parametr \"x\" v /NajdiSpojeni!"},
      {"odkud=A&kam=A&Odkud=A", "Neznamy parametr \"Odkud\" v /NajdiSpojeni!"},
      {"abc&odkud=A&kam=A", "Neznamy parametr \"abc&odkud\" v /NajdiSpojeni!"},
      {"<b>=1", "Neznamy parametr \"<b>\" v /NajdiSpojeni!"},
  };
  for (const auto& [query, message] : cases) {
    SCOPED_TRACE(query);
    EXPECT_EQ(Read(query).errorText, message);
  }
}

// Reading keeps each field as given, the last value of its key; it judges
// only the names of the keys and the form of the time.
TEST(SearchFieldsReadTest, FieldsKeepTheLastValueAsGiven) {
  Result<SearchFields> read =
      ReadSearchFields("odkud=Z&odkud=Nov%E9+M&kam=x&pres=+&odjezd=7:30&odjezd=25:99&prestupy=-3&spojeni=abc&kam=");
  ASSERT_TRUE(read.IsOk()) << read.GetError();
  EXPECT_EQ(read->from, "Nov%E9 M");
  EXPECT_EQ(read->to, "x");
  EXPECT_EQ(read->via, " ");
  EXPECT_EQ(read->departure, "25:99");
  EXPECT_EQ(read->transfers, "-3");
  EXPECT_EQ(read->count, "abc");

  Result<SearchFields> none = ReadSearchFields("");
  ASSERT_TRUE(none.IsOk());
  // An empty query reads without error and leaves every field empty; the missing odkud is found
  // only when checking.
  EXPECT_EQ(none->from + none->to + none->via + none->departure + none->transfers + none->count, "");
}

// Fields made without reading a query are checked whole: the time's form too.
TEST_F(SearchParametersTest, CheckingJudgesTheFormOfATimeNotReadFromAQuery) {
  // Fields built by hand skip the reading stage, so CheckSearchFields must reject the time form
  // itself.
  SearchFields fields;
  fields.from = fields.to = "A";
  fields.departure = "730";
  Result<CheckedSearch> checked = CheckSearchFields(fields, timetable, kNow);
  ASSERT_FALSE(checked.IsOk());
  EXPECT_EQ(checked.GetError(), "Odjezd \"730\" je ve spatnem formatu!");
}

// The messages quote names and values byte for byte, a NUL too: the request
// as a whole shows such bytes as question marks (RequestTest).
TEST_F(SearchParametersTest, NamesAndValuesAreQuotedWhole) {
  // Every case keeps a NUL inside the std::string through the s suffix, and the expected message
  // quotes it unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"odkud=A\0B&kam=A"s, "Parametr odkud \"A\0B\" neodpovida zadne stanici!"s},
      {"odkud=A&kam=A&pres=A+\0"s, "Parametr pres \"A \0\" neodpovida zadne stanici!"s},
      {"odkud=A&kam=A&odjezd=7.\0"s, "Odjezd \"7.\0\" je ve spatnem formatu!"s},
      {"x\0y=1"s, "Neznamy parametr \"x\0y\" v /NajdiSpojeni!"s},
  };
  for (const auto& [query, message] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(Read(query).errorText, message);
  }
}

}  // namespace

}  // namespace trasomat

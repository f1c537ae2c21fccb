/*
 * Checks the URL builders of the client. MakeParam turns a name and a byte value into a
 * "name=value&" piece. Blanks become "+", every other byte passes unchanged, and an empty value
 * gives no piece. The station-list URL joins server and port unchecked. The search URL appends
 * pieces in the fixed order odkud, kam, odjezd, prestupy, spojeni, pres, leaving out a via value
 * that begins with a dash.
 */
#include "QueryUrl.h"

#include <gtest/gtest.h>

namespace dotaznik {

namespace {

struct ParamCase {
  const char* what;
  const char* name;
  QByteArray value;
  QByteArray piece;
};

// The case's label names the test in CTest.
void PrintTo(const ParamCase& testCase, std::ostream* out) { *out << testCase.what; }

class MakeParamTest : public testing::TestWithParam<ParamCase> {};

TEST_P(MakeParamTest, TurnsBlanksIntoPlusAndLeavesEverythingElse) {
  // Each case gives a name, a value and the exact piece expected.
  EXPECT_EQ(MakeParam(GetParam().name, GetParam().value), GetParam().piece);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, MakeParamTest,
    testing::Values(ParamCase{"name_with_blank", "odkud", "Plzen hl.n.", "odkud=Plzen+hl.n.&"},
                    ParamCase{"empty_value_left_out", "odjezd", "", ""},
                    ParamCase{"only_a_blank", "odjezd", " ", "odjezd=+&"},
                    ParamCase{"time_with_blank", "odjezd", "12 30", "odjezd=12+30&"},
                    ParamCase{"raw_windows_1250", "kam", "Kr\xE1l\xF9v Dv\xF9r", "kam=Kr\xE1l\xF9v+Dv\xF9r&"},
                    ParamCase{"special_characters_unescaped", "pres", "a&b=c+d%41", "pres=a&b=c+d%41&"},
                    ParamCase{"number", "spojeni", "5", "spojeni=5&"}));

TEST(QueryUrl, StationListTakesServerAndPortAsTheyStand) {
  // Server and port are joined with no trimming or checks. An empty port leaves "host:" in the
  // URL.
  EXPECT_EQ(MakeStationListUrl("localhost", "80"), "http://localhost:80/SeznamStanic");
  EXPECT_EQ(MakeStationListUrl(" host", ""), "http:// host:/SeznamStanic");
}

struct SearchCase {
  const char* what;
  SearchRequest request;
  QByteArray query;
};

void PrintTo(const SearchCase& testCase, std::ostream* out) { *out << testCase.what; }

class SearchUrlTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchUrlTest, PiecesInTheirOrder) {
  EXPECT_EQ(MakeSearchUrl("localhost", "80", GetParam().request),
            "http://localhost:80/NajdiSpojeni?" + GetParam().query)
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Searches, SearchUrlTest,
    testing::Values(SearchCase{"window_defaults",
                               {"Plzen hl.n.", "Praha hl.n.", "", "4", "5",
                                "--- p\xF8"
                                "es nen\xED zad\xE1no ---"},
                               "odkud=Plzen+hl.n.&kam=Praha+hl.n.&prestupy=4&spojeni=5&"},
                    SearchCase{"everything_given_via_last",
                               {"A", "B", "7:30", "0", "1", "Beroun"},
                               "odkud=A&kam=B&odjezd=7:30&prestupy=0&spojeni=1&pres=Beroun&"},
                    SearchCase{"via_beginning_with_dash_not_sent", {"A", "B", "", "", "", "-Lhota"}, "odkud=A&kam=B&"},
                    SearchCase{"empty_start_left_out",
                               {"", "Praha hl.n.", "", "4", "5",
                                "P\xF8\xED"
                                "bram"},
                               "kam=Praha+hl.n.&prestupy=4&spojeni=5&pres=P\xF8\xED"
                               "bram&"}));

}  // namespace

}  // namespace dotaznik

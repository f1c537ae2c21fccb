/*
 * Tests how query parameters become a checked search form. ReadSearchFields pulls the raw fields
 * out of the parameters. CheckSearchFields then trims, parses and range-checks them into a
 * SearchForm, or refuses them with a Failure that carries status 400 and a Czech message.
 * ParseQuery is tested apart, for the way browsers encode a submitted form.
 */
#include "SearchForm.h"

#include <gtest/gtest.h>

#include "Utf8Literal.h"

namespace trasomat::web {

namespace {

// Chains both stages as a page would, so each case sees reading and checking together.
Result<SearchForm, Failure> Check(const QueryParameters& parameters) {
  return CheckSearchFields(ReadSearchFields(parameters));
}

TEST(SearchFormTest, TakesTheFieldsAndFillsInDefaults) {
  // The spaces around the from value are trimmed. Empty time and changes take their defaults
  // instead of being refused.
  const Result<SearchForm, Failure> checked =
      Check({{"from", Utf8(u8" Hořovice ")}, {"to", "Praha hl.n."}, {"time", ""}, {"changes", ""}});
  ASSERT_TRUE(checked) << checked.GetError().message;
  const SearchForm& form = *checked;
  EXPECT_EQ(form.from, Utf8(u8"Hořovice"));
  EXPECT_EQ(form.to, "Praha hl.n.");
  EXPECT_EQ(form.via, "");
  EXPECT_EQ(form.departure, std::nullopt);  // now
  EXPECT_FALSE(form.earlier);
  EXPECT_EQ(form.changes, kDefaultChanges);
  EXPECT_EQ(form.count, kDefaultCount);
}

TEST(SearchFormTest, TakesTheTimeAsPeopleTypeIt) {
  const struct {
    const char* time;
    const char* earlier;
    // Minutes since midnight: 7:05 gives 7*60+5 = 425. The form accepts 24:00 as 1440, the end of
    // the day.
    std::optional<int> minute;
  } kCases[] = {{"7:05", "", 425}, {" 705 ", "", 425}, {"7,05", "1", 425}, {"24:00", "", 1440}};
  for (const auto& c : kCases) {
    const Result<SearchForm, Failure> checked =
        Check({{"from", "A"}, {"to", "B"}, {"time", c.time}, {"earlier", c.earlier}});
    ASSERT_TRUE(checked) << c.time;
    EXPECT_EQ(checked->departure, c.minute) << c.time;
    // earlier is true only for the exact value "1"; an empty value leaves it false.
    EXPECT_EQ(checked->earlier, std::string(c.earlier) == "1") << c.time;
  }
}

TEST(SearchFormTest, RefusesBadInputWithAClearMessage) {
  const struct {
    QueryParameters parameters;
    const char8_t* message;
  } kCases[] = {
      {{{"to", "B"}}, u8"Zadejte stanici, odkud chcete jet."},
      {{{"from", "   "}, {"to", "B"}}, u8"Zadejte stanici, odkud chcete jet."},
      {{{"from", "A"}}, u8"Zadejte stanici, kam chcete jet."},
      {{{"from", "A"}, {"to", "B"}, {"changes", "11"}}, u8"Počet přestupů musí být celé číslo od 0 do 10."},
      {{{"from", "A"}, {"to", "B"}, {"changes", "-1"}}, u8"Počet přestupů musí být celé číslo od 0 do 10."},
      {{{"from", "A"}, {"to", "B"}, {"changes", "2x"}}, u8"Počet přestupů musí být celé číslo od 0 do 10."},
      {{{"from", "A"}, {"to", "B"}, {"count", "0"}}, u8"Počet spojení musí být celé číslo od 1 do 20."},
      {{{"from", "A"}, {"to", "B"}, {"count", "99999999999"}}, u8"Počet spojení musí být celé číslo od 1 do 20."},
      {{{"from", "A"}, {"to", "B"}, {"time", "25:00"}}, u8"Čas odjezdu zadejte například jako 7:05 nebo 705."},
      {{{"from", "A"}, {"to", "B"}, {"time", "7:05pm"}}, u8"Čas odjezdu zadejte například jako 7:05 nebo 705."},
      {{{"from", std::string(201, 'a')}, {"to", "B"}}, u8"Název stanice může mít nejvýše 200 znaků."},
      {{{"from", "A"}, {"to", "B"}, {"via", std::string(201, 'a')}}, u8"Název stanice může mít nejvýše 200 znaků."},
      {{{"from", "Ho\xF8ovice"}, {"to", "B"}}, u8"Požadavek není v kódování UTF-8."},
  };
  for (const auto& c : kCases) {
    const Result<SearchForm, Failure> checked = Check(c.parameters);
    ASSERT_FALSE(checked) << Utf8(c.message);
    // Every refusal of the form is a 400: the fault lies in what was typed.
    EXPECT_EQ(checked.GetError().status, 400);
    EXPECT_EQ(checked.GetError().message, Utf8(c.message));
  }
}

TEST(SearchFormTest, FieldsThatAreNoUtf8AreLeftEmpty) {
  // Only the badly encoded field is emptied. badEncoding records why, so the check reports the
  // encoding rather than an empty station.
  const SearchFields fields = ReadSearchFields({{"from", "Ho\xF8ovice"}, {"to", "B"}});
  EXPECT_TRUE(fields.badEncoding);
  EXPECT_EQ(fields.from, "");
  EXPECT_EQ(fields.to, "B");
}

TEST(SearchFormTest, DecodesTheQueryAsBrowsersEncodeForms) {
  const QueryParameters parameters =
      ParseQuery("/?from=Ho%C5%99ovice&to=Praha+hl.n.&via=&x&time=7%3A05&q=1%2B1&bad=%4&same=1&same=2#part");
  EXPECT_EQ(parameters, (QueryParameters{{"from", Utf8(u8"Hořovice")},
                                         {"to", "Praha hl.n."},
                                         {"via", ""},
                                         {"x", ""},
                                         {"time", "7:05"},
                                         {"q", "1+1"},
                                         {"bad", "%4"},
                                         {"same", "1"},
                                         {"same", "2"}}));
  EXPECT_TRUE(ParseQuery("/").empty());
  EXPECT_TRUE(ParseQuery("/?").empty());
}

TEST(SearchFormTest, NamesAreCountedInCharacters) {
  // 200 letters of two bytes each are a name of 200 characters.
  std::string longest;
  // The result is 400 bytes, so it passes only because the limit is counted in characters, not in
  // bytes.
  for (int letter = 0; letter < kLongestName; ++letter) longest += Utf8(u8"ř");
  EXPECT_TRUE(Check({{"from", longest}, {"to", "B"}}));
}

}  // namespace

}  // namespace trasomat::web

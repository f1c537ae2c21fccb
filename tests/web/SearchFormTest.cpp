#include "SearchForm.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

OrFailure<SearchForm> Check(const QueryParameters& parameters) {
  return CheckSearchFields(ReadSearchFields(parameters));
}

TEST(SearchFormTest, TakesTheFieldsAndFillsInDefaults) {
  const OrFailure<SearchForm> checked =
      Check({{"from", Utf8(u8" Hořovice ")}, {"to", "Praha hl.n."}, {"time", ""}, {"changes", ""}});
  ASSERT_TRUE(std::holds_alternative<SearchForm>(checked)) << std::get<Failure>(checked).message;
  const SearchForm& form = std::get<SearchForm>(checked);
  EXPECT_EQ(form.from, Utf8(u8"Hořovice"));
  EXPECT_EQ(form.to, "Praha hl.n.");
  EXPECT_EQ(form.via, "");
  EXPECT_EQ(form.departure, std::nullopt);  // the server's now
  EXPECT_EQ(form.changes, kDefaultChanges);
  EXPECT_EQ(form.count, kDefaultCount);
}

TEST(SearchFormTest, ReadsTimesAsPeopleWriteThem) {
  const struct {
    const char* time;
    std::optional<int> minute;
  } kCases[] = {
      {"7:05", 425}, {"07:05", 425}, {"7.05", 425}, {" 7:05 ", 425}, {"0:00", 0}, {"24:00", 1440},
      {"24:01", std::nullopt}, {"7:5", std::nullopt}, {"705", std::nullopt}, {"7:65", std::nullopt},
      {"-1:30", std::nullopt}, {"7:05pm", std::nullopt},
  };
  for (const auto& c : kCases) {
    const OrFailure<SearchForm> checked = Check({{"from", "A"}, {"to", "B"}, {"time", c.time}});
    if (c.minute) {
      ASSERT_TRUE(std::holds_alternative<SearchForm>(checked)) << c.time;
      EXPECT_EQ(std::get<SearchForm>(checked).departure, c.minute) << c.time;
    } else {
      ASSERT_TRUE(std::holds_alternative<Failure>(checked)) << c.time;
      EXPECT_EQ(std::get<Failure>(checked).message, Utf8(u8"Čas odjezdu zadejte jako H:MM, například 7:05."));
    }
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
      {{{"from", "Ho\xF8ovice"}, {"to", "B"}}, u8"Požadavek není v kódování UTF-8."},
  };
  for (const auto& c : kCases) {
    const OrFailure<SearchForm> checked = Check(c.parameters);
    ASSERT_TRUE(std::holds_alternative<Failure>(checked)) << Utf8(c.message);
    EXPECT_EQ(std::get<Failure>(checked).status, 400);
    EXPECT_EQ(std::get<Failure>(checked).message, Utf8(c.message));
  }
}

TEST(SearchFormTest, FieldsThatAreNoUtf8AreLeftEmpty) {
  const SearchFields fields = ReadSearchFields({{"from", "Ho\xF8ovice"}, {"to", "B"}});
  EXPECT_TRUE(fields.badEncoding);
  EXPECT_EQ(fields.from, "");
  EXPECT_EQ(fields.to, "B");
}

TEST(SearchFormTest, DecodesTheQueryAsBrowsersEncodeForms) {
  const QueryParameters parameters =
      ParseQuery("/?from=Ho%C5%99ovice&to=Praha+hl.n.&via=&x&time=7%3A05&q=1%2B1&bad=%4&same=1&same=2#part");
  EXPECT_EQ(parameters, (QueryParameters{{"from", Utf8(u8"Hořovice")}, {"to", "Praha hl.n."}, {"via", ""}, {"x", ""},
                                         {"time", "7:05"}, {"q", "1+1"}, {"bad", "%4"}, {"same", "1"}, {"same", "2"}}));
  EXPECT_TRUE(ParseQuery("/").empty());
  EXPECT_TRUE(ParseQuery("/?").empty());
}

TEST(SearchFormTest, FormatsClock) {
  EXPECT_EQ(FormatClock(0), "0:00");
  EXPECT_EQ(FormatClock(425), "7:05");
  EXPECT_EQ(FormatClock(1440), "24:00");
}

}  // namespace

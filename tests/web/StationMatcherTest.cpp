#include "StationMatcher.h"

#include <gtest/gtest.h>

#include "Utf8Literal.h"

namespace trasomat::web {

namespace {

std::vector<std::string> Utf8List(std::initializer_list<const char8_t*> texts) {
  std::vector<std::string> list;
  for (const char8_t* text : texts) list.push_back(Utf8(text));
  return list;
}

// The sample's stations in the server's order, and a "Plzeň hl.n." beside its
// "Plzen hl.n.".
const StationMatcher& Sample() {
  static const StationMatcher matcher(Utf8List({
      u8"Beroun",      u8"Dobřichovice",         u8"Ejpovice",      u8"Holoubkov",     u8"Hořovice",  u8"Jince",
      u8"Karlštejn",   u8"Králův Dvůr",          u8"Křivoklát",     u8"Lochovice",     u8"Nižbor",    u8"Plzen hl.n.",
      u8"Plzeň hl.n.", u8"Praha hl.n.",          u8"Praha-Radotín", u8"Praha-Smíchov", u8"Příbram",   u8"Rakovník",
      u8"Rokycany",    u8"Roztoky u Křivoklátu", u8"Zbiroh",        u8"Zdice",         u8"Černošice", u8"Řevnice",
  }));
  return matcher;
}

TEST(StationMatcherTest, FoldsCaseDiacriticsAndPunctuation) {
  const struct {
    const char8_t* text;
    std::vector<std::string> words;
  } kCases[] = {
      {u8"Praha-Smíchov", {"praha", "smichov"}},
      {u8"ŘEVNICE", {"revnice"}},
      {u8"Králův Dvůr", {"kraluv", "dvur"}},
      {u8"  Plzeň   hl.n. ", {"plzen", "hl", "n"}},
      {u8"Großenhain Œuvre", {"grossenhain", "oeuvre"}},
      {u8"Łódź Kaliska 2", {"lodz", "kaliska", "2"}},
      {u8"Москва", {Utf8(u8"Москва")}},  // outside the Latin alphabets: as it is
      {u8"--", {}},
      // Letters with their marks apart, direction and format marks, and
      // compatibility forms fold as their plain letters do.
      {u8"Hor\u030Covice", {"horovice"}},
      {u8"\u200EHořovice\u200F", {"horovice"}},
      {u8"Hoř\u00ADo\u200Bvice", {"horovice"}},
      {u8"R\u200E\u030Cevnice", {"revnice"}},
      {u8"Praha\u00A0hl.n.", {"praha", "hl", "n"}},
      {u8"\uFF11\uFF10 Av", {"10", "av"}},
  };
  for (const auto& c : kCases) EXPECT_EQ(FoldedWords(Utf8(c.text)), c.words) << Utf8(c.text);
}

TEST(StationMatcherTest, SuggestsStationsBestFirst) {
  const struct {
    const char8_t* typed;
    std::vector<std::string> expected;
  } kCases[] = {
      {u8"horovice", Utf8List({u8"Hořovice"})},
      {u8"plzen", Utf8List({u8"Plzen hl.n.", u8"Plzeň hl.n."})},
      {u8"PLZEŇ HL", Utf8List({u8"Plzen hl.n.", u8"Plzeň hl.n."})},
      // Names that begin with it first, then names with a later word that does.
      {u8"kri", Utf8List({u8"Křivoklát", u8"Roztoky u Křivoklátu"})},
      {u8"praha", Utf8List({u8"Praha hl.n.", u8"Praha-Radotín", u8"Praha-Smíchov"})},
      {u8"praha smi", Utf8List({u8"Praha-Smíchov"})},
      {u8"smichov praha", Utf8List({u8"Praha-Smíchov"})},
      {u8"dvur", Utf8List({u8"Králův Dvůr"})},
      {u8"r", Utf8List({u8"Rakovník", u8"Řevnice", u8"Rokycany", u8"Roztoky u Křivoklátu", u8"Praha-Radotín"})},
      {u8"ovice", {}},  // words are matched from their beginning
      {u8"", {}},
      {u8" - ", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Sample().Suggest(Utf8(c.typed), 5), c.expected) << Utf8(c.typed);
}

TEST(StationMatcherTest, SuggestionsStopAtTheLimit) {
  EXPECT_EQ(Sample().Suggest("p", 2), Utf8List({u8"Plzen hl.n.", u8"Plzeň hl.n."}));
  EXPECT_EQ(Sample().Suggest("p", 100).size(), 6u);
  EXPECT_TRUE(Sample().Suggest("p", 0).empty());
}

TEST(StationMatcherTest, NumbersAreSuggestedByTheirValue) {
  const StationMatcher streets({"13", "3 AV", "12", "10 AV", "11", "03 AV 2", "3 AV 10", "3 AV 9", "100"});
  EXPECT_EQ(streets.Suggest("1", 10), (std::vector<std::string>{"10 AV", "11", "12", "13", "100", "3 AV 10"}));
  EXPECT_EQ(streets.Suggest("av", 10), (std::vector<std::string>{"3 AV", "03 AV 2", "3 AV 9", "3 AV 10", "10 AV"}));
}

TEST(StationMatcherTest, ResolvesWhatWasTypedWithoutSuggestions) {
  const struct {
    const char8_t* typed;
    std::optional<std::string> station;
    std::vector<std::string> candidates;
  } kCases[] = {
      {u8"Hořovice", Utf8(u8"Hořovice"), {}},
      {u8"horovice", Utf8(u8"Hořovice"), {}},
      {u8"praha hl n", Utf8(u8"Praha hl.n."), {}},
      {u8"smichov", Utf8(u8"Praha-Smíchov"), {}},
      // Exactly the name wins over its look-alike; otherwise both are offered.
      {u8"Plzeň hl.n.", Utf8(u8"Plzeň hl.n."), {}},
      {u8"plzen hl.n.", std::nullopt, Utf8List({u8"Plzen hl.n.", u8"Plzeň hl.n."})},
      {u8"praha", std::nullopt, Utf8List({u8"Praha hl.n.", u8"Praha-Radotín", u8"Praha-Smíchov"})},
      {u8"Brno", std::nullopt, {}},
      // What looks like the name is the name: a letter and its mark apart,
      // marks of direction pasted with it.
      {u8"Hor\u030Covice", Utf8(u8"Hořovice"), {}},
      {u8"\u200FPlzen\u030C hl.n.\u200E", Utf8(u8"Plzeň hl.n."), {}},
  };
  for (const auto& c : kCases) {
    const StationResolution resolution = Sample().Resolve(Utf8(c.typed));
    EXPECT_EQ(resolution.station, c.station) << Utf8(c.typed);
    EXPECT_EQ(resolution.candidates, c.candidates) << Utf8(c.typed);
  }
}

TEST(StationMatcherTest, BytesThatAreNoUtf8SeparateWords) {
  EXPECT_EQ(FoldedWords("Ho\xF8ovice"), (std::vector<std::string>{"ho", "ovice"}));
}

}  // namespace

}  // namespace trasomat::web

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "search/IndexedTimetable.h"

namespace trasomat {

namespace {

// A line that goes on for more than 2000 days: every other stop passes midnight.
std::string EndlessLine() {
  std::string text = "<Linka cislo=\"N\">\n";
  for (int day = 0; day <= 2000; ++day) {
    text += "<Stanice prijezd=\"1:00\" odjezd=\"23:00\">A</Stanice>\n";
  }
  return text;
}

// A timetable whose times no search can count with does not load; the
// reader's own faults come first.
TEST(IndexedTimetable, RefusesLinesNoSearchCanCount) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"<Linka cislo=\"7\">\n<Stanice odjezd=\"50:00\">A</Stanice>\n<Stanice prijezd=\"0:10\">B</Stanice>\n",
       "u linky 7: přijela by dřív než o půlnoci dne, kdy odjela z dřívější zastávky!"},
      {EndlessLine(), "u linky N: jede déle než 2000 dní!"},
      {"<Linka cislo=\"7\">\n<Stanice odjezd=\"50:00\">A</Stanice>\n<Stanice prijezd=\"0:10\">B</Stanice>\n"
       "<Stanice>Nowhere</Stanice>\n",
       "na řádku 4: nelze určit stanici!"},
  };
  for (const auto& c : cases) {
    TemporaryFile file(c.text);
    Result<IndexedTimetable> loaded = IndexedTimetable::Load(file.Path());
    ASSERT_FALSE(loaded.IsOk());
    EXPECT_EQ(loaded.GetError(), "Chyba v souboru s řády " + file.Path() + " " + c.error);
  }
}

}  // namespace

}  // namespace trasomat

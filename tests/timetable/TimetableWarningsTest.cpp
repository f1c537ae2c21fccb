/*
 * Tests that TimetableWarnings gives exactly one warning when a loaded timetable has no line with
 * a stop, and none otherwise. It also checks the warning's full wording, which names the file and
 * the line ends a timetable file must use. Each case first loads its text into a fresh Timetable
 * through LoadTimetableText and only then asks for warnings.
 */
#include "timetable/TimetableWarnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimetableText.h"

namespace trasomat {

namespace {

// A lone CR ends no line, so the CR-only texts load as one long line: the header and its stops
// never split, and no stop is recorded. Two headers with no stop line after them also leave no
// line with a stop.
TEST(TimetableWarningsTest, OnlyATimetableWithoutALineWithAStopIsWarnedAbout) {
  const struct {
    const char* text;
    bool warned;
  } cases[] = {
      {"<Linka cislo=\"1\">\n  <Stanice odjezd=\"7:05\">A</Stanice>\n</Linka>\n", false},
      {"<Linka cislo=\"1\">\r\n  <Stanice odjezd=\"7:05\">A</Stanice>\r\n</Linka>\r\n", false},
      {"", true},
      // CR alone ends no line: one long line, whose line header has no stop line after it.
      {"<Linka cislo=\"1\">\r  <Stanice odjezd=\"7:05\">A</Stanice>\r</Linka>\r", true},
      {"<?xml version=\"1.0\"?>\r<Linka cislo=\"1\">\r  <Stanice odjezd=\"7:05\">A</Stanice>\r", true},
      {"<Linka cislo=\"1\">\n<Linka cislo=\"2\">\n", true},
  };
  for (const auto& c : cases) {
    Timetable timetable;
    LoadTimetableText(timetable, c.text);
    // Only the number of warnings is compared here, so the file name passed in does not matter.
    EXPECT_EQ(TimetableWarnings(timetable, "x.xml").size(), c.warned ? 1u : 0u) << c.text;
  }
}

TEST(TimetableWarningsTest, NamesTheFileAndTheLineEndsItNeeds) {
  Timetable timetable;
  LoadTimetableText(timetable, "");
  // An empty text loads to a timetable with no lines, so the single warning is certain. The file
  // name appears in it exactly as it was passed.
  EXPECT_EQ(TimetableWarnings(timetable, "jízdní řády.xml"),
            (std::vector<std::string>{
                "VAROVÁNÍ: Soubor s řády jízdní řády.xml neobsahuje žádnou linku se stanicemi! Řádky souboru musí "
                "končit znakem LF nebo dvojicí CR LF."}));
}

}  // namespace

}  // namespace trasomat

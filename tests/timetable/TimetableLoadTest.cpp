#include <gtest/gtest.h>

#include "TemporaryWorkingDirectory.h"
#include "TimetableText.h"
#include "timetable/TimetableLoader.h"

namespace trasomat {

namespace {

// The whole model as text: stations in index order with their departures
// (line@minute), then lines with their stops (station arrival/departure) and notes.
std::string Dump(const Timetable& t) {
  std::string text;
  for (StationIndex s{0}; s.value < t.GetStationCount(); ++s.value) {
    text += "station " + t.GetStationName(s) + ":";
    for (const Departure& d : t.GetDepartures(s)) {
      text += " " + t.GetLineName(d.line) + "@" + std::to_string(d.minute);
    }
    text += "\n";
  }
  for (LineIndex l{0}; l.value < t.GetLineCount(); ++l.value) {
    text += "line " + t.GetLineName(l) + ":";
    for (const StopTime& stop : t.GetStops(l)) {
      text += " " + t.GetStationName(stop.station) + " " + std::to_string(stop.arrival) + "/" +
              std::to_string(stop.departure);
    }
    for (const std::string& note : t.GetNotes(l)) text += " (" + note + ")";
    text += "\n";
  }
  return text;
}

std::string LoadAndDump(std::string_view text) {
  Timetable timetable;
  LoadTimetableText(timetable, text);
  return Dump(timetable);
}

TEST(TimetableLoad, ReadsStopsTimesAndDepartures) {
  EXPECT_EQ(LoadAndDump("<Linka cislo=\"1\">\n"
                        "  <Stanice odjezd=\"7:05\">A</Stanice>\r\n"
                        "  <Stanice prijezd=\"7:12\" odjezd=\"7:13\">B</Stanice>\n"
                        "  <Stanice prijezd=\"7:20\">C</Stanice>\n"
                        "</Linka>"),
            "station A: 1@425\n"
            "station B: 1@433\n"
            "station C:\n"
            "line 1: A -1/425 B 432/433 C 440/-1\n");
}

TEST(TimetableLoad, SortsNamesInByteOrder) {
  // Č (0xC8) after Ž (0x8E) after lowercase after uppercase; line numbers sort as text.
  std::string dump = LoadAndDump(
      "<Linka cislo=\"S1\">\n<Stanice odjezd=\"1:00\">Černošice</Stanice>\n"
      "<Linka cislo=\"9\">\n<Stanice odjezd=\"1:00\">Žatec</Stanice>\n"
      "<Linka cislo=\"10\">\n<Stanice odjezd=\"1:00\">beroun</Stanice>\n"
      "<Linka cislo=\"2\">\n<Stanice odjezd=\"1:00\">Beroun</Stanice>\n"
      "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">Beroun </Stanice>\n");
  EXPECT_EQ(dump,
            "station Beroun: 2@60\n"
            "station Beroun : 1@60\n"
            "station beroun: 10@60\n"
            "station Žatec: 9@60\n"
            "station Černošice: S1@60\n"
            "line 1: Beroun  -1/60\n"
            "line 10: beroun -1/60\n"
            "line 2: Beroun -1/60\n"
            "line 9: Žatec -1/60\n"
            "line S1: Černošice -1/60\n");
}

TEST(TimetableLoad, KeepsFileOrderAndJoinsRepeatedLines) {
  // Lines before the first header go to line index 0; a repeated number appends
  // to its line; equal departure minutes keep the file order; 24:05 departs at 5.
  std::string dump = LoadAndDump(
      "<?xml version=\"1.0\"?>\n"
      "<Poznamka>early note</Poznamka>\n"
      "<Linka cislo=\"B\">\n"
      "<Stanice odjezd=\"8:00\">X</Stanice>\n"
      "<Stanice prijezd=\"8:10\" odjezd=\"24:05\">Y</Stanice>\n"
      "<Poznamka>b1</Poznamka>\n"
      "<Linka cislo=\"\">\n"  // not a header: the stop stays with line B
      "<Stanice odjezd=\"9:00\">X</Stanice>\n"
      "<Linka cislo=\"A\">\n"
      "<Stanice odjezd=\"8:00\">X</Stanice>\n"
      "<!-- the reader knows no comments\n"
      "<Stanice odjezd=\"8:00\">Y</Stanice> -->\n"
      "<Linka cislo=\"B\">\n"
      "<Stanice prijezd=\"9:30\">Z</Stanice>\n"
      "<Poznamka>b2</Poznamka>\n");
  EXPECT_EQ(dump,
            "station X: B@480 A@480 B@540\n"
            "station Y: B@5 A@480\n"
            "station Z:\n"
            "line A: X -1/480 Y -1/480 (early note)\n"
            "line B: X -1/480 Y 490/1445 X -1/540 Z 570/-1 (b1) (b2)\n");
}

TEST(TimetableLoad, StopsBeforeTheFirstHeaderJoinTheLineSortedFirst) {
  std::string dump = LoadAndDump(
      "<Stanice odjezd=\"1:00\">X</Stanice>\n"
      "<Linka cislo=\"B\">\n<Stanice odjezd=\"2:00\">Y</Stanice>\n"
      "<Linka cislo=\"A\">\n<Stanice odjezd=\"3:00\">X</Stanice>\n");
  EXPECT_EQ(dump,
            "station X: A@60 A@180\n"
            "station Y: B@120\n"
            "line A: X -1/60 X -1/180\n"
            "line B: Y -1/120\n");
}

TEST(TimetableLoad, ReadsALineOnlyUpToANulByte) {
  // A line is read as text: a NUL byte ends it, so no name or note holds one
  // (a document would be cut there when sent).
  using namespace std::string_view_literals;
  EXPECT_EQ(LoadAndDump("<Linka cislo=\"1\0x\">\n"
                        "<Stanice odjezd=\"7:05\">A\0x</Stanice>\n"
                        "<Stanice prijezd=\"7:10\">B</Stanice>\n"
                        "<Poznamka>n\0x</Poznamka>\n"sv),
            "station A: 1@425\n"
            "station B:\n"
            "line 1: A -1/425 B 430/-1 (n)\n");
}

TEST(TimetableLoad, EmptyFileGivesEmptyTimetable) {
  Timetable timetable;
  LoadTimetableText(timetable, "");
  EXPECT_EQ(timetable.GetStationCount(), 0);
  EXPECT_EQ(timetable.GetLineCount(), 0);
  EXPECT_EQ(timetable.FindStation("A"), std::nullopt);
}

TEST(TimetableLoad, FindsStationsByExactName) {
  Timetable timetable;
  LoadTimetableText(timetable,
                    "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">Praha hl.n.</Stanice>\n"
                    "<Stanice prijezd=\"2:00\">Plzen hl.n.</Stanice>\n");
  EXPECT_EQ(timetable.FindStation("Plzen hl.n."), StationIndex{0});
  EXPECT_EQ(timetable.FindStation("Praha hl.n."), StationIndex{1});
  EXPECT_EQ(timetable.FindStation("praha hl.n."), std::nullopt);
  EXPECT_EQ(timetable.FindStation("Praha hl.n. "), std::nullopt);
}

// The message of a timetable that does not load, or "" when it loads.
std::string LoadError(const std::string& path) {
  Result<Timetable> loaded = LoadTimetable(path);
  return loaded ? "" : loaded.GetError();
}

TEST(TimetableLoad, MissingFileIsReportedWithItsPath) {
  EXPECT_EQ(LoadError("/nonexistent/Řády.xml"), "Nemohu otevřít soubor s řády /nonexistent/Řády.xml!");
}

TEST(TimetableLoad, RefusesWhatItCannotReadWholly) {
  const std::string longName(4096, 'x');
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">" + longName + "</Stanice>\n",
       "na řádku 2: text je delší než 4095 bajtů!"},
      {"<Linka cislo=\"" + longName + "\">\n", "na řádku 1: text je delší než 4095 bajtů!"},
      {"<Linka cislo=\"1\">\n<Poznamka>" + longName + "\n", "na řádku 2: text je delší než 4095 bajtů!"},
      {"<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n<Stanice>Nowhere</Stanice>\n",
       "na řádku 3: nelze určit stanici!"},
      {"<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\" >A</Stanice>\n", "na řádku 2: nelze určit stanici!"},
      {"\n<Stanice odjezd=\"1:00\">A</Stanice>\n", "na řádku 2: zastávka nepatří k žádné lince!"},
      {"<Poznamka>x</Poznamka>\n", "na řádku 1: poznámka nepatří k žádné lince!"},
      // A line number or station name too long is told before any other fault.
      {"<Linka cislo=\"1\">\n<Stanice>Nowhere</Stanice>\n<Stanice odjezd=\"1:00\">" + longName + "\n",
       "na řádku 3: text je delší než 4095 bajtů!"},
      // Times a ride could not count days with.
      {"<Linka cislo=\"1\">\n<Stanice odjezd=\"0:-1\">A</Stanice>\n",
       "na řádku 2: čas je mimo rozsah 0:00 až 9999:59!"},
      {"<Linka cislo=\"1\">\n<Stanice prijezd=\"10000:00\">A</Stanice>\n",
       "na řádku 2: čas je mimo rozsah 0:00 až 9999:59!"},
      {"<Linka cislo=\"1\">\n<Stanice odjezd=\"99999999999:00\">A</Stanice>\n",
       "na řádku 2: čas je mimo rozsah 0:00 až 9999:59!"},
  };
  for (const auto& c : cases) {
    TemporaryFile file(c.text);
    EXPECT_EQ(LoadError(file.Path()), "Chyba v souboru s řády " + file.Path() + " " + c.error);
  }
  // A name 4,095 bytes long is still fine.
  Timetable timetable;
  LoadTimetableText(timetable, "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">" + longName.substr(1) + "<\n");
  EXPECT_EQ(timetable.GetStationCount(), 1);
}

// Only the start of a line is read: what a line holds beyond its first 64 KiB
// is skipped, and the lines after it are read and counted as usual.
TEST(TimetableLoad, LinesAreReadOnlyAsFarAsTheirStartMatters) {
  const std::string tail(200'000, 'x');
  EXPECT_EQ(LoadAndDump("<Linka cislo=\"1\">" + tail + "\n<Stanice odjezd=\"1:00\">A</Stanice>" + tail +
                        "\r\n<Stanice prijezd=\"2:00\">B</Stanice>\n<Poznamka>n</Poznamka>" + tail),
            "station A: 1@60\nstation B:\nline 1: A -1/60 B 120/-1 (n)\n");

  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"<Linka cislo=\"1\">\n<Poznamka>" + tail + "\n<Stanice>Nowhere</Stanice>\n",
       "na řádku 2: text je delší než 4095 bajtů!"},
      // A text that starts far into the line runs into the cut.
      {"<Linka cislo=\"1\">\n" + std::string(65'500, ' ') + "<Stanice odjezd=\"1:00\">A" + tail + "\n",
       "na řádku 2: řádek je delší než 65536 bajtů!"},
      {tail + "\n<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n<Stanice>Nowhere</Stanice>\n",
       "na řádku 4: nelze určit stanici!"},
  };
  for (const auto& c : cases) {
    TemporaryFile file(c.text);
    EXPECT_EQ(LoadError(file.Path()), "Chyba v souboru s řády " + file.Path() + " " + c.error);
  }
}

// Each station's change time, in index order.
std::string ChangeTimes(std::string_view text) {
  Timetable timetable;
  LoadTimetableText(timetable, text);
  std::string times;
  for (int32_t minutes : timetable.GetAllChangeMinutes()) times += std::to_string(minutes) + " ";
  return times;
}

TEST(TimetableLoad, ReadsChangeTimesWhereverTheyStand) {
  const std::string stops =
      "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n<Stanice prijezd=\"1:10\">B</Stanice>\n"
      "<Stanice prijezd=\"1:20\">C</Stanice>\n";
  const struct {
    std::string changes;
    std::string times;  // of A, B and C
  } cases[] = {
      {"", ""},  // no change times at all: none kept
      {"<Prestup minut=\"3\"/>\n", "3 3 3 "},
      {"  <Prestup minut=\"4\">B</Prestup>\n", "0 4 0 "},
      {"<Prestup minut=\"4\">B</Prestup>\n<Prestup minut=\"2\"/>\n<Prestup minut=\"9\">B</Prestup>\n", "2 9 2 "},
      {"<Prestup minut=\"2\"/>\n<Prestup minut=\"0\"/>\n", "0 0 0 "},                // the last default wins
      {"<Prestup minut=\"1440\"></Prestup>\n", "1440 1440 1440 "},                   // no name: the default
      {"<Prestup\tminut=\" 5\">C<\n<Prestup minut=\"5x\">A</Prestup>\n", "0 0 5 "},  // 5x: not a change time
      {"<Prestup minut=\"6\" x=\"y\">C</Prestup>\n", "6 6 6 "},  // the name must follow the minutes at once
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChangeTimes(c.changes + stops), c.times) << c.changes;
    EXPECT_EQ(ChangeTimes(stops + c.changes), c.times) << c.changes;
  }
}

TEST(TimetableLoad, RefusesChangeTimesItCannotUse) {
  const std::string stops = "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {stops + "<Prestup minut=\"1441\"/>\n", "na řádku 3: doba přestupu je mimo rozsah 0 až 1440 minut!"},
      {stops + "<Prestup minut=\"-1\">A</Prestup>\n", "na řádku 3: doba přestupu je mimo rozsah 0 až 1440 minut!"},
      {"<Prestup minut=\"2\">a</Prestup>\n" + stops, "na řádku 1: přestup ve stanici, kterou neuvádí žádná zastávka!"},
      {"<Prestup minut=\"2\">X</Prestup>\n", "na řádku 1: přestup ve stanici, kterou neuvádí žádná zastávka!"},
      {stops + "<Prestup minut=\"2\">" + std::string(4096, 'x') + "\n", "na řádku 3: text je delší než 4095 bajtů!"},
  };
  for (const auto& c : cases) {
    TemporaryFile file(c.text);
    EXPECT_EQ(LoadError(file.Path()), "Chyba v souboru s řády " + file.Path() + " " + c.error);
  }
}

TEST(TimetableLoad, StationWithoutAttributesIsKnownFromOtherLines) {
  std::string dump = LoadAndDump(
      "<Linka cislo=\"1\">\n<Stanice>A</Stanice>\n"
      "<Stanice prijezd=\"1:00\">A</Stanice>\n");
  EXPECT_EQ(dump, "station A:\nline 1: A -1/-1 A 60/-1\n");
}

TEST(TimetableLoad, OpensWindows1250PathsByTheirUtf8Names) {
  TemporaryWorkingDirectory directory;
  WriteFile(reinterpret_cast<const char*>(u8"Jízdní řády.xml"), "<Linka cislo=\"1\">\n");
  Result<Timetable> timetable = LoadTimetable("Jízdní řády.xml");
  ASSERT_TRUE(timetable.IsOk()) << timetable.GetError();
  EXPECT_EQ(timetable->GetLineCount(), 1);
}

// The memory file is a regular file whose first bytes cannot be read.
TEST(TimetableLoad, ReadErrorIsNotSuccess) {
  EXPECT_EQ(LoadError("/proc/self/mem"), "Chyba při čtení souboru s řády /proc/self/mem!");
}

TEST(TimetableLoad, ReadsOnlyRegularFiles) {
  for (const std::string path : {"/", "/dev/null", "/dev/zero"}) {
    EXPECT_EQ(LoadError(path), "Soubor s řády " + path + " není obyčejný soubor!");
  }
}

}  // namespace

}  // namespace trasomat

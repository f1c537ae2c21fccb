// A load that asks for a whole file (a reload, trasomat-query check) refuses
// one that serves nothing or was cut off; the start takes the same file.
#include <gtest/gtest.h>

#include <stop_token>
#include <string>

#include "TestFiles.h"
#include "timetable/TimetableLoader.h"

namespace trasomat {

namespace {

// kHead, kLine and kTail are joined to build whole files, and cut at chosen points to build broken
// ones. kHead holds the declaration, a comment and the opening root tag.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<!-- řády -->\n<JizdniRady>\n";
// The cut cases find their cut point by searching for text inside this line. Editing this line
// moves those cut points, or makes a search come up empty.
const std::string kLine =
    "  <Linka cislo=\"1\">\n"
    "    <Stanice odjezd=\"11:00\">Aachen</Stanice>\n"
    "    <Stanice prijezd=\"11:05\">Massa</Stanice>\n"
    "  </Linka>\n";
// Leaving out this closing tag after a whole line is what gives the openRoot error.
const std::string kTail = "</JizdniRady>\n";

// `what` labels the case in failure output.
struct FileCase {
  const char* what;
  std::string text;
  std::string error;  // of the load that asks for a whole file; "" when it loads
};

// Returns "" when the file loads and the loader's message when it does not, passing the demands
// through unchanged.
std::string LoadError(const std::string& path, const LoadDemands& demands) {
  Result<Timetable> loaded = LoadTimetable(path, demands);
  return loaded ? "" : loaded.GetError();
}

// The checks run in this order: no line with a stop gives noStations, a final stop line without
// `</Stanice>` gives cutStop (with or without a root), and an open root gives openRoot. A file
// without a root, or whose root opens and closes on one line, is taken.
TEST(WholeFileTest, RefusesFilesThatServeNothingOrWereCutOff) {
  const std::string noStations =
      " neobsahuje žádnou linku se stanicemi! Řádky souboru musí končit znakem LF nebo dvojicí CR LF.";
  const std::string cutStop = " není celý: poslední řádek je zastávka bez značky </Stanice>!";
  const std::string openRoot = " není celý: chybí značka </JizdniRady> na konci!";
  const FileCase cases[] = {
      {"whole", kHead + kLine + kTail, ""},
      {"whole, CR LF and blanks after the root", "<JizdniRady>\r\n" + kLine + "</JizdniRady>  \r\n\r\n  \n", ""},
      {"without a line end at its end", kHead + kLine + "</JizdniRady>", ""},
      {"without a root element", kLine, ""},
      {"without a root, the last stop whole", "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>", ""},
      {"root that holds nothing, on one line", "<Koren></Koren>\n" + kLine, ""},
      {"empty", "", noStations},
      {"one line of text", "dobrý den", noStations},
      {"bytes without a line end", std::string("\x01\xfe<\x80\x00zz>\x7f", 10), noStations},
      {"CR alone ends its lines", "<Linka cislo=\"1\">\r<Stanice odjezd=\"1:00\">A</Stanice>\r", noStations},
      {"cut at a line end", kHead + kLine, openRoot},
      {"cut after a stop line", kHead + kLine.substr(0, kLine.find("    <Stanice prijezd")), openRoot},
      {"cut inside a stop line", kHead + kLine.substr(0, kLine.find("</Stanice>\n  </Linka>")), cutStop},
      {"cut inside a stop line, no root", kLine.substr(0, kLine.find("</Stanice>\n  </Linka>")), cutStop},
      {"cut inside a stop line and its line end", kHead + "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A\n", cutStop},
      {"another root left open", "<Rady>\n" + kLine + "</JizdniRady>\n", " není celý: chybí značka </Rady> na konci!"},
  };
  // Each file is loaded twice. With wholeFile set, the error must be c.error prefixed by "Soubor s
  // řády <path>". With default demands, every case, even an empty or cut one, must load.
  for (const FileCase& c : cases) {
    const TemporaryFile file(c.text);
    const std::string error = LoadError(file.Path(), {.wholeFile = true, .stop = {}});
    EXPECT_EQ(error, c.error.empty() ? "" : "Soubor s řády " + file.Path() + c.error) << c.what;
    EXPECT_EQ(LoadError(file.Path(), {}), "") << c.what << ": the start takes it";
  }
}

// A line fault of a cut file would mislead: the cut is told first.
TEST(WholeFileTest, TellsTheCutBeforeAFaultOfALine) {
  // The file ends inside a stop line that follows a whole one. The whole-file load must report the
  // cut rather than whatever the broken last line would cause.
  const TemporaryFile file(kHead + "<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n<Stanice odjezd=\"1");
  EXPECT_EQ(LoadError(file.Path(), {.wholeFile = true, .stop = {}}),
            "Soubor s řády " + file.Path() + " není celý: poslední řádek je zastávka bez značky </Stanice>!");
  // The default load does not look for a cut, yet it still refuses this file.
  EXPECT_NE(LoadError(file.Path(), {}), "");
}

// A load asked to stop ends between two lines, whatever it asks of the file.
TEST(WholeFileTest, LoadAskedToStopIsAbandoned) {
  // The stop is requested before any load starts. Both settings of wholeFile must therefore give
  // the interrupt message instead of a timetable.
  const TemporaryFile file(kHead + kLine + kTail);
  std::stop_source stop;
  stop.request_stop();
  for (bool wholeFile : {false, true}) {
    EXPECT_EQ(LoadError(file.Path(), {.wholeFile = wholeFile, .stop = stop.get_token()}),
              "Načítání jízdních řádů " + file.Path() + " přerušeno.");
  }
}

}  // namespace

}  // namespace trasomat

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "TemporaryWorkingDirectory.h"
#include "TimetableText.h"
#include "Utf8Literal.h"

namespace trasomat {

namespace {

const std::string kWorkedExample = TRASOMAT_SOURCE_DIR "/tests/data/worked-example.xml";

struct ToolRun {
  std::string output;  // standard output, byte for byte
  std::string errors;  // standard error
  int status;
};

// Runs the tool in the given locale (the environment of a Debian terminal by default).
ToolRun Query(const std::string& arguments, const std::string& locale = "C.UTF-8") {
  TemporaryFile errors("");
  std::string command = "LC_ALL=" + locale + " '" TRASOMAT_QUERY "' " + arguments + " 2>'" + errors.Path() + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  ToolRun run;
  char chunk[4096];
  size_t read;
  while ((read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, read);
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = ReadFile(errors.Path());
  return run;
}

TEST(QueryTool, PrintsTheDocumentsBytes) {
  ToolRun journeys = Query(kWorkedExample + " journeys A D 470 1 5");
  EXPECT_EQ(journeys.status, 0);
  EXPECT_EQ(journeys.errors, "");
  EXPECT_EQ(journeys.output, ReadFile(TRASOMAT_SOURCE_DIR "/tests/data/worked-example-journeys.txt"));

  ToolRun stations = Query(kWorkedExample + " stations");
  EXPECT_EQ(stations.output,
            "<SeznamStanic>\r\n  <Stanice>A</Stanice>\r\n  <Stanice>B</Stanice>\r\n"
            "  <Stanice>C</Stanice>\r\n  <Stanice>D</Stanice>\r\n</SeznamStanic>\r\n");

  // Via B only the first journey passes B; the next search finds line 1 again.
  ToolRun viaB = Query(kWorkedExample + " journeys A D 470 1 5 B");
  EXPECT_EQ(viaB.output, journeys.output.substr(0, journeys.output.find("  <Spoj>", 20)) + "</Spojeni>\r\n");
}

TEST(QueryTool, ReportsBadArgumentsAndUnloadableTimetables) {
  const struct {
    std::string arguments;
    int status;
  } cases[] = {
      {"/nonexistent.xml stations", 1},
      {kWorkedExample + " journeys A X 470 1 5", 2},
      {kWorkedExample + " journeys A D 1441 1 5", 2},
      {kWorkedExample + " journeys A D 7:00 1 5", 2},
      {kWorkedExample + " journeys A D 470 -1 5", 2},
      {kWorkedExample + " journeys A D 470 1 x", 2},
      {kWorkedExample + " journeys A D 470 1 5 Nowhere", 2},
      {kWorkedExample + " journeys A D", 2},
  };
  for (const auto& c : cases) {
    ToolRun run = Query(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.output, "") << c.arguments;
    EXPECT_NE(run.errors, "") << c.arguments;
  }
  EXPECT_EQ(Query("/nonexistent.xml stations").errors, Utf8(u8"Nemohu otevřít soubor s řády /nonexistent.xml!\n"));
}

// check loads as a reload does: counts for a file it would take, status 1
// and the reason for one it would refuse.
TEST(QueryTool, CheckCountsWhatAReloadWouldTakeAndRefusesTheRest) {
  const TemporaryFile whole(
      "<JizdniRady>\n<Prestup minut=\"3\">B</Prestup>\n<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n"
      "<Stanice prijezd=\"1:05\">B</Stanice>\n</Linka>\n<Linka cislo=\"2\">\n<Stanice odjezd=\"2:00\">B</Stanice>\n"
      "</JizdniRady>\n");
  const ToolRun counted = Query("check " + whole.Path());
  EXPECT_EQ(counted.status, 0);
  EXPECT_EQ(counted.output, "2 stations, 2 lines, 3 stops, 1 stations with a change time\n");
  EXPECT_EQ(counted.errors, "");

  const struct {
    std::string text;
    std::string error;
  } refused[] = {
      {"", Utf8(u8"neobsahuje žádnou linku se stanicemi!")},
      {"jedna řádka textu\n", Utf8(u8"neobsahuje žádnou linku se stanicemi!")},
      {"<JizdniRady>\n<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n", Utf8(u8"není celý")},
      {"<Linka cislo=\"1\">\n<Stanice odjezd=\"1:00\">A</Stanice>\n<Stanice prijezd=\"1:05\">Ma", Utf8(u8"není celý")},
  };
  for (const auto& c : refused) {
    const TemporaryFile file(c.text);
    const ToolRun run = Query("check " + file.Path());
    EXPECT_EQ(run.status, 1) << c.text;
    EXPECT_EQ(run.output, "") << c.text;
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
  }
  EXPECT_EQ(Query("check /nonexistent.xml").status, 1);
}

// The file name comes from the shell in UTF-8 and goes back to it so; the
// documents keep the timetable's Windows-1250 bytes whatever the locale.
TEST(QueryTool, MessagesFollowTheLocaleWhileDocumentsStayWindows1250) {
  const TemporaryWorkingDirectory directory;
  const std::string name = Utf8(u8"jízdní řády.xml");
  WriteFile(name,
            "<Linka cislo=\"1\">\n<Stanice odjezd=\"7:00\">Bílá</Stanice>\n<Stanice prijezd=\"7:10\">Č</Stanice>\n");

  const ToolRun stations = Query("'" + name + "' stations");
  EXPECT_EQ(stations.errors, "");
  EXPECT_EQ(stations.output,
            "<SeznamStanic>\r\n  <Stanice>Bílá</Stanice>\r\n  <Stanice>Č</Stanice>\r\n</SeznamStanic>\r\n");

  const std::string missing = Utf8(u8"chybí.xml");
  EXPECT_EQ(Query("'" + missing + "' stations").errors, Utf8(u8"Nemohu otevřít soubor s řády chybí.xml!\n"));

  // CR alone ends no line: the file loads, but without a station.
  WriteFile(name, "<Linka cislo=\"1\">\r<Stanice odjezd=\"7:00\">Bílá</Stanice>\r");
  const ToolRun empty = Query("'" + name + "' stations");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.output, "<SeznamStanic>\r\n</SeznamStanic>\r\n");
  EXPECT_EQ(empty.errors, Utf8(u8"VAROVÁNÍ: Soubor s řády jízdní řády.xml neobsahuje žádnou linku se stanicemi! "
                               u8"Řádky souboru musí končit znakem LF nebo dvojicí CR LF.\n"));

  // A terminal that knows only ASCII gets no byte above 127.
  const std::string ascii = Query("'" + missing + "' stations", "C").errors;
  EXPECT_EQ(ascii.substr(0, 11), "Nemohu otev") << ascii;
  for (const char byte : ascii) EXPECT_LT(static_cast<unsigned char>(byte), 128u) << ascii;
}

}  // namespace

}  // namespace trasomat

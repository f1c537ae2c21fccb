#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "LoopbackClient.h"
#include "ProgramProcess.h"
#include "TemporaryWorkingDirectory.h"
#include "TestFiles.h"
#include "UnusedXDisplay.h"
#include "Utf8Literal.h"

// The whole Trasomat program on a machine without a display: settings from
// its file, the log on standard output, requests over loopback, SIGTERM.

namespace trasomat {

namespace {

// Compiled as Windows-1250: the bytes of a real timetable file.
const char kTimetable[] =
    "<Linka cislo=\"1\">\r\n"
    "  <Stanice odjezd=\"7:05\">A</Stanice>\r\n"
    "  <Stanice prijezd=\"7:12\" odjezd=\"7:13\">Bílá</Stanice>\r\n"
    "  <Stanice prijezd=\"7:20\">C</Stanice>\r\n"
    "</Linka>\r\n";

// A log line without its stamp, after checking that the stamp is there.
std::string Unstamped(const std::optional<std::string>& line) {
  static const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d: )");
  if (!line) return "<no line>";
  if (!std::regex_search(*line, stamp)) return "<no stamp> " + *line;
  return line->substr(21);
}

class ConsoleProgramTest : public ::testing::Test {
 protected:
  // The settings name the timetable in Windows-1250; on disk its name is UTF-8.
  void SetUp() override { WriteFile((directory_.Path() / Utf8(u8"jízdní řády.xml")).string(), kTimetable); }

  // Starts the program with a settings file of port 0, so that the system
  // picks a free port, which the log then names. Returns the port.
  int StartServing(ProgramProcess& program) {
    EXPECT_EQ(program.ReadOutputLine(), Utf8(u8"Nastavení Trasomatu"));
    EXPECT_EQ(program.ReadOutputLine(), Utf8(u8" Jízdní řády: jízdní řády.xml"));
    EXPECT_EQ(program.ReadOutputLine(), Utf8(u8"Port serveru: 0"));
    EXPECT_EQ(Unstamped(program.ReadOutputLine()), Utf8(u8"Probíhá inicializace serveru."));
    EXPECT_EQ(Unstamped(program.ReadOutputLine()), Utf8(u8"Načítám jízdní řády jízdní řády.xml."));
    EXPECT_TRUE(std::regex_match(Unstamped(program.ReadOutputLine()),
                                 std::regex(Utf8(u8R"(Načítání jízdních řádů dokončeno \[\d+ ms\]\.)"))));
    const std::string listening = Unstamped(program.ReadOutputLine());
    std::smatch port;
    if (!std::regex_match(listening, port, std::regex(Utf8(u8R"(Server spuštěn na portu (\d+)\.)")))) {
      ADD_FAILURE() << listening;
      return 0;
    }
    return std::stoi(port[1]);
  }

  // The three lines of one request; the middle one is returned without the
  // connection number.
  std::string ReadRequestLog(ProgramProcess& program) {
    const std::string opened = Unstamped(program.ReadOutputLine());
    std::smatch number;
    if (!std::regex_match(opened, number, std::regex(Utf8(u8R"((\d+) - Navázáno spojení\.)")))) {
      ADD_FAILURE() << opened;
      return {};
    }
    const std::string prefix = number[1].str() + " - ";
    const std::string served = Unstamped(program.ReadOutputLine());
    const std::string closed = Unstamped(program.ReadOutputLine());
    EXPECT_EQ(served.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(std::regex_match(closed, std::regex(prefix + Utf8(u8R"(Ukončeno spojení \[\d+ ms\]\.)")))) << closed;
    return served.substr(std::min(prefix.size(), served.size()));
  }

  TemporaryWorkingDirectory directory_;
};

TEST_F(ConsoleProgramTest, ServesFromItsSettingsFileAndEndsOnSigterm) {
  WriteFile((directory_.Path() / "Trasomat.ini").string(), "0 jízdní řády.xml\r\nignored\r\n");
  ProgramProcess program(TRASOMAT_PROGRAM, directory_.Path().string());
  ASSERT_TRUE(program.IsStarted());
  const int port = StartServing(program);
  ASSERT_GT(port, 0);
  EXPECT_EQ(ReadFile((directory_.Path() / "Trasomat.ini").string()), "0 jízdní řády.xml");

  const std::string stations = Fetch(port, "GET /SeznamStanic HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(stations.substr(0, 41), "HTTP/1.1 200 OK\r\nContent-type: text/xml\r\n");
  EXPECT_NE(stations.find("<Stanice>Bílá</Stanice>"), std::string::npos) << stations;
  EXPECT_EQ(ReadRequestLog(program), Utf8(u8"Zasílání seznamu všech stanic."));

  const std::string journeys = Fetch(port, "GET /NajdiSpojeni?odkud=A&kam=C&odjezd=7:00 HTTP/1.0\r\n\r\n");
  EXPECT_EQ(journeys.substr(0, 41), "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n");
  EXPECT_EQ(ReadRequestLog(program), Utf8(u8"Hledání spojení z A do C."));

  const std::string refused = Fetch(port, "POST / HTTP/1.0\r\n\r\n");
  EXPECT_NE(refused.find("<Chyba>Ocekavane slovo GET nebylo nalezeno!</Chyba>"), std::string::npos) << refused;
  EXPECT_EQ(ReadRequestLog(program), Utf8(u8"Při parsování došlo k chybě: Ocekavane slovo GET nebylo nalezeno!"));

  program.Signal(SIGTERM);
  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_EQ(Unstamped(program.ReadOutputLine()), Utf8(u8"Server ukončen."));
  EXPECT_EQ(program.ReadOutputLine(std::chrono::milliseconds(100)), std::nullopt);
  EXPECT_EQ(program.ReadErrorLine(std::chrono::milliseconds(100)), std::nullopt);
}

// As systemd's ExecReload sends it: the timetable the settings file names
// now is loaded while the service goes on; one that does not load leaves the
// one in use.
TEST_F(ConsoleProgramTest, SighupLoadsTheTimetableThatTheSettingsNameNow) {
  WriteFile((directory_.Path() / "Trasomat.ini").string(), "0 jízdní řády.xml");
  ProgramProcess program(TRASOMAT_PROGRAM, directory_.Path().string());
  const int port = StartServing(program);
  ASSERT_GT(port, 0);

  WriteFile((directory_.Path() / Utf8(u8"nové.xml")).string(),
            "<Linka cislo=\"2\">\r\n  <Stanice odjezd=\"8:00\">Černá</Stanice>\r\n</Linka>\r\n");
  WriteFile((directory_.Path() / "Trasomat.ini").string(), "0 nové.xml");
  program.Signal(SIGHUP);
  EXPECT_EQ(Unstamped(program.ReadOutputLine()), Utf8(u8"Načítám jízdní řády nové.xml."));
  EXPECT_TRUE(std::regex_match(Unstamped(program.ReadOutputLine()),
                               std::regex(Utf8(u8R"(Načítání jízdních řádů dokončeno \[\d+ ms\]\.)"))));
  const std::string stations = Fetch(port, "GET /SeznamStanic HTTP/1.0\r\n\r\n");
  EXPECT_NE(stations.find("<Stanice>Černá</Stanice>"), std::string::npos) << stations;
  EXPECT_EQ(ReadRequestLog(program), Utf8(u8"Zasílání seznamu všech stanic."));

  WriteFile((directory_.Path() / "Trasomat.ini").string(), "0 chybí.xml");
  program.Signal(SIGHUP);
  EXPECT_EQ(Unstamped(program.ReadOutputLine()), Utf8(u8"Načítám jízdní řády chybí.xml."));
  EXPECT_EQ(Unstamped(program.ReadOutputLine()),
            Utf8(u8"CHYBA: Nelze načíst jízdní řády: Nemohu otevřít soubor s řády chybí.xml! Zůstávají jízdní řády "
                 u8"načtené dříve."));
  EXPECT_NE(Fetch(port, "GET /SeznamStanic HTTP/1.0\r\n\r\n").find("<Stanice>Černá</Stanice>"), std::string::npos);

  program.Signal(SIGTERM);
  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// A DISPLAY left over from an ended session (after ssh, in tmux) names an X
// server that is gone.
TEST_F(ConsoleProgramTest, DisplayThatDoesNotAnswerLeavesTheProgramInTheConsoleWithOneLineWhy) {
  if (!TRASOMAT_WITH_GUI) GTEST_SKIP() << "built without the desktop, the program never looks for a display";
  WriteFile((directory_.Path() / "Trasomat.ini").string(), "0 jízdní řády.xml");
  const std::string display = UnusedXDisplay();
  ProgramProcess program(TRASOMAT_PROGRAM, directory_.Path().string(), {{"DISPLAY", display}});

  EXPECT_EQ(program.ReadErrorLine(),
            "Trasomat: " + Utf8(u8"Nelze se připojit k displeji ") + display + Utf8(u8", server poběží v terminálu."));
  EXPECT_GT(StartServing(program), 0);
  EXPECT_EQ(program.ReadErrorLine(std::chrono::milliseconds(100)), std::nullopt);
}

// CR alone ends no line: the file reads as one line and loads without a
// station. The server runs all the same, after a warning.
TEST_F(ConsoleProgramTest, TimetableWithoutALineWithAStopIsServedAfterAWarning) {
  WriteFile((directory_.Path() / Utf8(u8"jízdní řády.xml")).string(),
            "<Linka cislo=\"1\">\r  <Stanice odjezd=\"7:05\">A</Stanice>\r</Linka>\r");
  WriteFile((directory_.Path() / "Trasomat.ini").string(), "0 jízdní řády.xml");
  ProgramProcess program(TRASOMAT_PROGRAM, directory_.Path().string());

  EXPECT_EQ(program.ReadErrorLine(), Utf8(u8"VAROVÁNÍ: Soubor s řády jízdní řády.xml neobsahuje žádnou linku se "
                                          u8"stanicemi! Řádky souboru musí končit znakem LF nebo dvojicí CR LF."));
  const int port = StartServing(program);
  ASSERT_GT(port, 0);
  const std::string stations = Fetch(port, "GET /SeznamStanic HTTP/1.0\r\n\r\n");
  EXPECT_NE(stations.find("<SeznamStanic>\r\n</SeznamStanic>"), std::string::npos) << stations;
}

TEST_F(ConsoleProgramTest, EndsOnSigintToo) {
  WriteFile((directory_.Path() / "Trasomat.ini").string(), "0 jízdní řády.xml");
  ProgramProcess program(TRASOMAT_PROGRAM, directory_.Path().string());
  ASSERT_GT(StartServing(program), 0);

  program.Signal(SIGINT);
  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_EQ(Unstamped(program.ReadOutputLine()), Utf8(u8"Server ukončen."));
  EXPECT_EQ(program.ReadOutputLine(std::chrono::milliseconds(100)), std::nullopt);
}

TEST_F(ConsoleProgramTest, FailedStartIsReportedOnStandardErrorWithFailureStatus) {
  WriteFile((directory_.Path() / "Trasomat.ini").string(), "0 chybí.xml");
  ProgramProcess program(TRASOMAT_PROGRAM, directory_.Path().string());

  EXPECT_EQ(program.ReadErrorLine(),
            Utf8(u8"CHYBA: Nelze načíst jízdní řády: Nemohu otevřít soubor s řády chybí.xml!"));
  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
}

TEST_F(ConsoleProgramTest, WithoutSettingsFileStartsWithDefaultsAndWritesThem) {
  ProgramProcess program(TRASOMAT_PROGRAM, directory_.Path().string());
  EXPECT_EQ(program.ReadOutputLine(), Utf8(u8"Nastavení Trasomatu"));
  EXPECT_EQ(program.ReadOutputLine(), Utf8(u8" Jízdní řády: Trasomat.xml"));
  EXPECT_EQ(program.ReadOutputLine(), Utf8(u8"Port serveru: 80"));
  // There is no Trasomat.xml here: the start fails before port 80 is tried.
  EXPECT_EQ(program.ReadErrorLine(),
            Utf8(u8"CHYBA: Nelze načíst jízdní řády: Nemohu otevřít soubor s řády Trasomat.xml!"));
  ASSERT_TRUE(program.WaitForEnd().has_value());
  EXPECT_EQ(ReadFile((directory_.Path() / "Trasomat.ini").string()), "80 Trasomat.xml");
}

// Standard output going to a reader that has stopped reading: the log stops
// being written, the service goes on, and SIGTERM still ends the program.
TEST_F(ConsoleProgramTest, ReaderThatStopsReadingTheLogStopsNothing) {
  WriteFile((directory_.Path() / "Trasomat.ini").string(), "0 jízdní řády.xml");
  ProgramProcess program(TRASOMAT_PROGRAM, directory_.Path().string());
  const int port = StartServing(program);
  ASSERT_GT(port, 0);

  // Three log lines a request fill the 64 KiB of a pipe after a few hundred.
  for (int i = 0; i < 1500; ++i) {
    const std::string stations = Fetch(port, "GET /SeznamStanic HTTP/1.0\r\n\r\n");
    ASSERT_NE(stations.find("<Stanice>Bílá</Stanice>"), std::string::npos) << "request " << i;
  }
  program.Signal(SIGTERM);
  const std::optional<int> status = program.WaitForEnd();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
}

}  // namespace

}  // namespace trasomat

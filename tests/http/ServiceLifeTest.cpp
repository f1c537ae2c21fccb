// The life of the service: its start, how it shares the machine between
// cheap requests, searches and waiting peers, its reloads and its stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "LoopbackClient.h"
#include "RunningService.h"
#include "TemporaryWorkingDirectory.h"
#include "TestFiles.h"

namespace trasomat {

namespace {

using namespace std::chrono_literals;

const std::string kWorkedExample = TRASOMAT_SOURCE_DIR "/tests/data/worked-example.xml";
const char kStations[] = "GET /SeznamStanic HTTP/1.0\r\n\r\n";
const char kSearchAToD[] = "GET /NajdiSpojeni?odkud=A&kam=D&odjezd=7:50&prestupy=1 HTTP/1.0\r\n\r\n";

// Another timetable: the station list tells which one answered.
const char kOtherTimetable[] = "<Linka cislo=\"9\">\n<Stanice odjezd=\"8:00\">E</Stanice>\n";
const char kOtherStations[] =
    "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n<SeznamStanic>\r\n  <Stanice>E</Stanice>\r\n</SeznamStanic>\r\n";
const char kWorkedExampleStations[] =
    "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n<SeznamStanic>\r\n  <Stanice>A</Stanice>\r\n"
    "  <Stanice>B</Stanice>\r\n  <Stanice>C</Stanice>\r\n  <Stanice>D</Stanice>\r\n</SeznamStanic>\r\n";

std::vector<std::string> WithoutTimes(std::vector<std::string> lines) {
  for (std::string& line : lines) line = std::regex_replace(line, std::regex("\\[\\d+ ms\\]"), "[T ms]");
  return lines;
}

// Threads of the process. A sanitizer's runtime starts a thread of its own
// with the first thread the process starts: one is started first.
size_t CountThreads() {
  static std::once_flag runtimeStarted;
  std::call_once(runtimeStarted, [] { std::thread([] {}).join(); });
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Threads:")) return std::stoul(line.substr(8));
  }
  return 0;
}

TimetablePath PathOf(const TemporaryFile& file) {
  return [path = file.Path()] { return path; };
}

size_t CountEvents(const EventRecorder& recorder, const std::string& event) {
  const std::vector<std::string> events = recorder.Events();
  return static_cast<size_t>(std::count(events.begin(), events.end(), event));
}

TEST(ServiceStartTest, TimetableThatCannotBeLoadedFailsTheStart) {
  EventRecorder events;
  {
    Service service({0, "/nonexistent/Trasomat.xml"}, events, {.startDelay = {}});
    ASSERT_TRUE(events.WaitForEvents(3));
  }
  EXPECT_EQ(events.Events(), (std::vector<std::string>{
                                 "log:Probíhá inicializace serveru.",
                                 "log:Načítám jízdní řády /nonexistent/Trasomat.xml.",
                                 "failed:Nelze načíst jízdní řády: Nemohu otevřít soubor s řády "
                                 "/nonexistent/Trasomat.xml!",
                                 "stopped",
                             }));
}

TEST(ServiceStartTest, PortInUseFailsTheStart) {
  Listener otherProgram;
  ASSERT_TRUE(otherProgram.Listen(0));
  EventRecorder events;
  Service service({otherProgram.GetPort(), kWorkedExample}, events, {.startDelay = {}});
  ASSERT_TRUE(events.WaitForEvents(6));
  EXPECT_EQ(WithoutTimes(events.Events()),
            (std::vector<std::string>{
                "log:Probíhá inicializace serveru.",
                "log:Načítám jízdní řády " + kWorkedExample + ".",
                "log:Načítání jízdních řádů dokončeno [T ms].",
                "loaded:" + kWorkedExample + ":4:3",
                "log:CHYBA: Nelze naslouchat na portu " + std::to_string(otherProgram.GetPort()) +
                    ": bind: Address already in use.",
                "failed:Nemohu vytvořit síťový socket na zadaném portu!",
            }));
}

// The counts of what loaded, and what it lacks, go with the report; the load stands.
TEST(ServiceStartTest, TimetableWithoutStopsLoadsWithItsWarning) {
  const TemporaryFile empty("");
  RunningService running(empty.Path());
  EXPECT_NE(running.port, 0);
  const std::vector<std::string> events = running.events.Events();
  ASSERT_GE(events.size(), 5u);
  EXPECT_EQ(events[3], "loaded:" + empty.Path() + ":0:0");
  EXPECT_EQ(events[4], "warning:VAROVÁNÍ: Soubor s řády " + empty.Path() +
                           " neobsahuje žádnou linku se stanicemi! Řádky souboru musí končit znakem LF nebo dvojicí "
                           "CR LF.");
}

TEST(ServiceStartTest, ServesOnceListening) {
  RunningService running(kWorkedExample);
  EXPECT_EQ(WithoutTimes(running.events.Events()),
            (std::vector<std::string>{
                "log:Probíhá inicializace serveru.",
                "log:Načítám jízdní řády " + kWorkedExample + ".",
                "log:Načítání jízdních řádů dokončeno [T ms].",
                "loaded:" + kWorkedExample + ":4:3",
                "log:Server spuštěn na portu " + std::to_string(running.port) + ".",
                "listening:" + std::to_string(running.port),
            }));
  EXPECT_EQ(Fetch(running.port, kStations), kWorkedExampleStations);
}

TEST(ServiceStartTest, StopDuringTheStartDelayLoadsNothing) {
  EventRecorder events;
  { Service service({0, kWorkedExample}, events, {.startDelay = 10min}); }
  EXPECT_EQ(events.Events(), std::vector<std::string>{"stopped"});
}

TEST(ServiceLoadTest, ManyClientsAtOnceAreAllAnswered) {
  RunningService running(kWorkedExample);
  constexpr int kClients = 50;
  std::vector<std::string> answers(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&, i] { answers[i] = Fetch(running.port, i % 2 == 0 ? kStations : kSearchAToD); });
  }
  for (std::thread& client : clients) client.join();
  for (int i = 0; i < kClients; i += 2) EXPECT_EQ(answers[i], kWorkedExampleStations);
  for (int i = 1; i < kClients; i += 2) EXPECT_TRUE(answers[i].ends_with("</Spojeni>\r\n")) << answers[i];
  ASSERT_TRUE(running.events.WaitForLogLines("", 4 + 3 * kClients));
  EXPECT_EQ(CountEvents(running.events, "started"), static_cast<size_t>(kClients));
}

// Peers that send nothing are watched by the loop: they take no thread, and
// the one loop goes on answering others meanwhile.
TEST(ServiceLoadTest, PeersThatNeverSendCostNoThreadAndHoldUpNobody) {
  const size_t threadsBefore = CountThreads();
  RunningService running(kWorkedExample, {.loopCount = 1, .searchWorkerCount = 1});
  std::vector<std::unique_ptr<LoopbackClient>> silent;
  for (int i = 0; i < 50; ++i) {
    silent.push_back(std::make_unique<LoopbackClient>(running.port));
    silent.back()->Send("GET /SeznamStanic HTTP/1.0\r\n");
  }
  EXPECT_EQ(Fetch(running.port, kStations), kWorkedExampleStations);
  EXPECT_EQ(Fetch(running.port, kSearchAToD).substr(0, 17), "HTTP/1.0 200 OK\r\n");
  // The loop, the worker, and the start-up thread, which may not have ended yet.
  EXPECT_LE(CountThreads(), threadsBefore + 3);
}

// One worker holds a search, one waits for it; the next is refused at once.
// The pages go on meanwhile.
TEST(ServiceLoadTest, SearchesBeyondTheQueueAreRefusedAtOnceWhilePagesGoOn) {
  HeldSearches held;
  RunningService running(kWorkedExample, {.searchWorkerCount = 1, .searchQueueCapacity = 1}, held.Runner());
  LoopbackClient running1(running.port);
  running1.Send(kSearchAToD);
  ASSERT_TRUE(held.WaitUntilHeld(1));
  LoopbackClient waiting(running.port);
  waiting.Send(kSearchAToD);
  ASSERT_TRUE(running.events.WaitForLogLines("", 4 + 2 + 2));  // both have their second line

  EXPECT_EQ(Fetch(running.port, kSearchAToD),
            "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n"
            "<Chyba>Server je pretizen, zkuste to prosim pozdeji!</Chyba>\r\n");
  const std::vector<std::string> lines = running.events.LogLines();
  EXPECT_TRUE(
      lines[lines.size() - 2].ends_with(" - Při parsování došlo k chybě: Server je pretizen, zkuste to prosim "
                                        "pozdeji!"))
      << lines[lines.size() - 2];
  EXPECT_EQ(Fetch(running.port, kStations), kWorkedExampleStations);
  EXPECT_TRUE(Fetch(running.port, "GET / HTTP/1.0\r\n\r\n").starts_with("HTTP/1.0 200 OK\r\n"));

  held.Release();
  EXPECT_TRUE(running1.ReceiveAll().ends_with("  </Spoj>\r\n</Spojeni>\r\n"));
  EXPECT_TRUE(waiting.ReceiveAll().ends_with("  </Spoj>\r\n</Spojeni>\r\n"));
}

// A search that has waited its whole time in the queue gets the refusal of a
// full queue; with no time to wait at all, every search is refused so.
TEST(ServiceLoadTest, SearchThatWaitedTooLongIsRefusedInsteadOfRun) {
  RunningService running(kWorkedExample, {.searchQueueWait = 0ms});
  EXPECT_EQ(Fetch(running.port, kSearchAToD),
            "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n"
            "<Chyba>Server je pretizen, zkuste to prosim pozdeji!</Chyba>\r\n");
  EXPECT_EQ(Fetch(running.port, kStations), kWorkedExampleStations);
}

class ServiceReloadTest : public ::testing::Test {
 protected:
  TemporaryFile other_{kOtherTimetable};
};

// A search that started before the reload is answered from the timetable it
// started with; requests that start after it from the new one.
TEST_F(ServiceReloadTest, ReloadSwapsTheTimetableWhileSearchesRun) {
  HeldSearches held;
  RunningService running(kWorkedExample, {.searchWorkerCount = 1}, held.Runner());
  LoopbackClient before(running.port);
  before.Send(kSearchAToD);
  ASSERT_TRUE(held.WaitUntilHeld(1));

  running.service.Reload(PathOf(other_));
  ASSERT_TRUE(running.events.WaitForLogLines("Načítání jízdních řádů dokončeno", 2));
  EXPECT_EQ(Fetch(running.port, kStations), kOtherStations);
  EXPECT_NE(Fetch(running.port, kSearchAToD).find("<Chyba>Parametr odkud \"A\" neodpovida zadne stanici!</Chyba>"),
            std::string::npos);

  held.Release();
  const std::string answer = before.ReceiveAll();
  EXPECT_TRUE(answer.ends_with("  </Spoj>\r\n</Spojeni>\r\n")) << answer;
  EXPECT_NE(answer.find("<Linka cislo=\"3\">"), std::string::npos);

  const std::vector<std::string> lines = WithoutTimes(running.events.LogLines());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Načítám jízdní řády " + other_.Path() + "."), lines.end());
}

TEST_F(ServiceReloadTest, TimetableThatDoesNotLoadLeavesTheOneInUse) {
  RunningService running(kWorkedExample);
  running.events.Clear();
  running.service.Reload([] { return std::string("/nonexistent/x.xml"); });
  ASSERT_TRUE(running.events.WaitForEvents(3));
  EXPECT_EQ(running.events.Events(),
            (std::vector<std::string>{"log:Načítám jízdní řády /nonexistent/x.xml.",
                                      "log:CHYBA: Nelze načíst jízdní řády: Nemohu otevřít soubor s řády "
                                      "/nonexistent/x.xml! Zůstávají jízdní řády načtené dříve.",
                                      "reload failed:Nemohu otevřít soubor s řády /nonexistent/x.xml!"}));
  EXPECT_EQ(Fetch(running.port, kStations), kWorkedExampleStations);
}

// A file that serves nothing or was cut off never replaces the timetable in
// use, however the reload was asked for; the log says why.
TEST_F(ServiceReloadTest, FileThatServesNothingOrWasCutOffLeavesTheOneInUse) {
  const TemporaryFile empty("");
  const TemporaryFile cut("<JizdniRady>\n<Linka cislo=\"9\">\n<Stanice odjezd=\"8:00\">E</Stanice>\n");
  for (const TemporaryFile* file : {&empty, &cut}) {
    RunningService running(kWorkedExample);
    running.events.Clear();
    running.service.Reload(PathOf(*file));
    ASSERT_TRUE(running.events.WaitForEvents(3)) << file->Path();
    const std::vector<std::string> events = running.events.Events();
    EXPECT_TRUE(events[1].starts_with("log:CHYBA: Nelze načíst jízdní řády: Soubor s řády " + file->Path()))
        << events[1];
    EXPECT_TRUE(events[1].ends_with(" Zůstávají jízdní řády načtené dříve.")) << events[1];
    EXPECT_TRUE(events[2].starts_with("reload failed:Soubor s řády " + file->Path())) << events[2];
    EXPECT_EQ(Fetch(running.port, kStations), kWorkedExampleStations);
  }
}

// Reloads asked for while one loads wait for it and run once, with the
// settings as they are when that load begins.
TEST_F(ServiceReloadTest, ReloadsAskedForWhileOneLoadsRunOnceAfterIt) {
  HeldLoads held;
  RunningService running(kWorkedExample, {}, AnswerSearch, held.Source());
  const TemporaryFile third("<Linka cislo=\"3\">\n<Stanice odjezd=\"8:00\">F</Stanice>\n");
  std::string settings = kWorkedExample;
  std::mutex settingsMutex;
  const TimetablePath readSettings = [&] {
    const std::lock_guard lock(settingsMutex);
    return settings;
  };
  running.service.Reload(readSettings);
  ASSERT_TRUE(held.WaitUntilHeld(1));
  {
    const std::lock_guard lock(settingsMutex);
    settings = other_.Path();
  }
  running.service.Reload(readSettings);
  running.service.Reload(readSettings);
  EXPECT_TRUE(running.events.WaitForLogLines("Jízdní řády se již načítají: znovu se načtou, až načítání skončí."));
  {
    const std::lock_guard lock(settingsMutex);
    settings = third.Path();
  }

  held.Release();
  ASSERT_TRUE(running.events.WaitForLogLines("Načítání jízdních řádů dokončeno", 3));
  EXPECT_EQ(Fetch(running.port, kStations),
            "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n<SeznamStanic>\r\n  <Stanice>F</Stanice>\r\n"
            "</SeznamStanic>\r\n");
  std::vector<std::string> loads;
  for (const std::string& line : running.events.LogLines()) {
    if (line.starts_with("Načítám")) loads.push_back(line);
  }
  EXPECT_EQ(loads, (std::vector<std::string>{"Načítám jízdní řády " + kWorkedExample + ".",
                                             "Načítám jízdní řády " + kWorkedExample + ".",
                                             "Načítám jízdní řády " + third.Path() + "."}));
  EXPECT_EQ(CountEvents(running.events, "log:Jízdní řády se již načítají: znovu se načtou, až načítání skončí."), 1);
}

// A reload asked for during the start's load runs once the service serves.
TEST(ServiceStartTest, ReloadAskedForDuringTheStartRunsOnceItServes) {
  const TemporaryFile other(kOtherTimetable);
  EventRecorder events;
  Service service({0, kWorkedExample}, events, {.startDelay = {}});
  service.Reload(PathOf(other));
  ASSERT_TRUE(events.WaitForLogLines("Načítání jízdních řádů dokončeno", 2));
  const std::vector<std::string> lines = events.LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Načítám jízdní řády " + other.Path() + "."), lines.end());
}

// A peer whose request has not arrived whole is closed at once; a search under way
// may finish until the stop's time is up, and is then cut off. Nothing of the
// service is left once Stop returns.
TEST(ServiceStopTest, StopEndsWithinItsTimeWhileWorkIsUnderWay) {
  HeldSearches held;
  const size_t threadsBefore = CountThreads();
  auto running = std::make_unique<RunningService>(
      kWorkedExample, ServiceLimits{.stopTime = 300ms, .searchWorkerCount = 1}, held.Runner());
  LoopbackClient slow(running->port);
  slow.Send("GET /SeznamStanic HTTP/1.0\r\n");
  LoopbackClient searching(running->port);
  searching.Send(kSearchAToD);
  ASSERT_TRUE(held.WaitUntilHeld(1));

  const auto start = std::chrono::steady_clock::now();
  running->service.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(CountEvents(running->events, "started"), 2u);
  EXPECT_EQ(CountEvents(running->events, "ended"), 2u);
  EXPECT_TRUE(running->events.LogLines().back().ends_with(" ms]."));  // the search's closing line
  EXPECT_EQ(slow.ReceiveAll(), "");
  EXPECT_EQ(searching.ReceiveAll(), "");
  EXPECT_EQ(CountThreads(), threadsBefore);
  running.reset();
}

// Whether the listener on `port` refuses new peers within ten seconds.
bool RefusesConnectionsWithinTenSeconds(int port) {
  for (int i = 0; i < 1000; ++i) {
    if (!AcceptsConnections(port)) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST(ServiceStopTest, SearchUnderWayFinishesDuringTheStop) {
  HeldSearches held;
  RunningService running(kWorkedExample, {.stopTime = 1min, .searchWorkerCount = 1}, held.Runner());
  LoopbackClient client(running.port);
  client.Send(kSearchAToD);
  ASSERT_TRUE(held.WaitUntilHeld(1));
  std::thread stop([&] { running.service.Stop(); });
  // The listener refuses new peers once the stop has begun.
  EXPECT_TRUE(RefusesConnectionsWithinTenSeconds(running.port));
  held.Release();
  EXPECT_TRUE(client.ReceiveAll().ends_with("  </Spoj>\r\n</Spojeni>\r\n"));
  client.Close();  // the service stops lingering on the connection
  stop.join();
}

// A stop abandons a reload under way; the loader is told between lines.
TEST(ServiceStopTest, StopAbandonsAReloadUnderWay) {
  const TemporaryFile other(kOtherTimetable);
  HeldLoads held;
  auto running = std::make_unique<RunningService>(kWorkedExample, ServiceLimits{}, AnswerSearch, held.Source());
  running->service.Reload(PathOf(other));
  ASSERT_TRUE(held.WaitUntilHeld(1));
  running->service.Stop();
  EXPECT_EQ(running->events.Events().back(), "stopped");
  EXPECT_EQ(CountEvents(running->events, "reload failed:"), 0u);
  EXPECT_EQ(running->events.LogLines().back(), "Načítám jízdní řády " + other.Path() + ".");
}

// The listener closes as the stop begins, while a load that cannot be
// abandoned is still waited for.
TEST(ServiceStopTest, ListenerClosesAtOnceWhileALoadIsWaitedFor) {
  const TemporaryFile other(kOtherTimetable);
  HeldLoads held(/*heedStop=*/false);
  RunningService running(kWorkedExample, {}, AnswerSearch, held.Source());
  running.service.Reload(PathOf(other));
  ASSERT_TRUE(held.WaitUntilHeld(1));
  std::thread stop([&] { running.service.Stop(); });
  EXPECT_TRUE(RefusesConnectionsWithinTenSeconds(running.port));
  held.Release();
  stop.join();
}

// Only a regular file is loaded: a named pipe without a writer, or a device,
// is refused at once instead of holding the reload (and the stop) for good.
TEST(ServiceReloadFileTest, RefusesWhatIsNoRegularFile) {
  TemporaryWorkingDirectory directory;
  const std::string pipe = (directory.Path() / "pipe.xml").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {pipe, std::string("/dev/zero"), directory.Path().string()}) {
    RunningService running(kWorkedExample);
    running.events.Clear();
    running.service.Reload([path] { return path; });
    ASSERT_TRUE(running.events.WaitForEvents(3)) << path;
    EXPECT_EQ(running.events.Events()[1], "log:CHYBA: Nelze načíst jízdní řády: Soubor s řády " + path +
                                              " není obyčejný soubor! Zůstávají jízdní řády načtené dříve.");
    EXPECT_EQ(Fetch(running.port, kStations), kWorkedExampleStations);
  }
}

}  // namespace

}  // namespace trasomat

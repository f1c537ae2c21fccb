/*
 * Tests the service thread as the program starts it. A timetable that cannot be loaded, or a port
 * that is already taken, logs an error and ends with "end:1". A good start logs three lines of
 * loading and the port, records "hide" and then answers requests. RunningServer starts the thread
 * on port 0 and reads back the port the system chose from the fourth recorded event. The tests
 * then fetch over loopback and compare answers, log lines and busy/idle counts, with elapsed times
 * masked first.
 */
#include "http/ServerThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackClient.h"
#include "RecordingWindow.h"
#include "http/TcpSocket.h"

namespace {

using namespace std::chrono_literals;

const std::string kWorkedExample = TRASOMAT_SOURCE_DIR "/tests/data/worked-example.xml";
const std::string kSampleTimetable = TRASOMAT_SOURCE_DIR "/examples/Trasomat.xml";

// The status line says HTTP/1.0 because the requests sent here use HTTP/1.0; the HTTP/1.1 search
// further down gets HTTP/1.1 back.
const std::string kStationListAnswer =
    "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n"
    "<SeznamStanic>\r\n  <Stanice>A</Stanice>\r\n  <Stanice>B</Stanice>\r\n"
    "  <Stanice>C</Stanice>\r\n  <Stanice>D</Stanice>\r\n</SeznamStanic>\r\n";

// Log lines with every elapsed time written as T.
std::vector<std::string> WithoutTimes(std::vector<std::string> lines) {
  // For example "dokončeno [12 ms]." becomes "dokončeno [T ms].", so the expected lines need not
  // know any timing.
  for (std::string& line : lines) line = std::regex_replace(line, std::regex("\\[\\d+ ms\\]"), "[T ms]");
  return lines;
}

// A running service, as the program starts it. The service thread and its
// workers are never stopped, so what they use lives until the process ends.
// The start record is kept here too, as the program keeps it: the service's
// first thread may hand its loop on and end with a connection, and then only
// this keeps the record reachable for the leak checker.
struct RunningServer {
  // The window is allocated and never freed, since the service thread and its workers go on using
  // it after the test ends.
  explicit RunningServer(const std::string& timetablePath)
      : window(*new RecordingWindow), info(new ServerStartInfo{0, timetablePath, &window}) {
    // A function-local static that is itself never freed, so every record it holds stays reachable
    // until the process ends, across every RunningServer in the run.
    static auto& kept = *new std::vector<const ServerStartInfo*>;
    kept.push_back(info);
    // Port 0 in the record lets the system choose a free port; the chosen one is known only from
    // the log.
    StartServerThread(info);
    // Three lines of loading, the line naming the port, and the hiding.
    EXPECT_TRUE(window.WaitForEvents(5));
    std::smatch match;
    std::vector<std::string> events = window.Events();
    // The start counts as done only when the fifth event is the hide and the fourth names the
    // port. For example "log:Server spuštěn na portu 40123." gives port 40123. Otherwise port
    // stays 0 and the test fails.
    if (events.size() >= 5 && events[4] == "hide" &&
        std::regex_match(events[3], match, std::regex("log:Server spuštěn na portu (\\d+)\\."))) {
      port = std::stoi(match[1]);
    } else {
      ADD_FAILURE() << "the service did not start";
    }
  }

  RecordingWindow& window;
  const ServerStartInfo* info;
  int port = 0;
};

TEST(ServerThreadTest, TimetableThatCannotBeLoadedEndsTheProgram) {
  RecordingWindow window;
  ServerStartInfo info{0, "/nonexistent/Trasomat.xml", &window};
  // Called on the test thread itself: it returns after recording "end:1", so the events can be
  // read without waiting.
  ServerThread(&info);
  EXPECT_EQ(window.Events(), (std::vector<std::string>{
                                 "log:Probíhá inicializace serveru.",
                                 "log:Načítám jízdní řády /nonexistent/Trasomat.xml.",
                                 "error:CHYBA:Nelze načíst jízdní řády: Nemohu otevřít soubor s řády "
                                 "/nonexistent/Trasomat.xml!",
                                 "end:1",
                             }));
}

TEST(ServerThreadTest, PortInUseEndsTheProgram) {
  TcpSocket otherProgram;
  // Listen(0) takes a free port and keeps it, so the service's own bind on that port fails after
  // the timetable has loaded.
  ASSERT_TRUE(otherProgram.Listen(0));
  RecordingWindow window;
  ServerStartInfo info{otherProgram.GetLocalPort(), kWorkedExample, &window};
  ServerThread(&info);
  std::vector<std::string> events = window.Events();
  for (std::string& event : events) event = std::regex_replace(event, std::regex("\\[\\d+ ms\\]"), "[T ms]");
  EXPECT_EQ(events, (std::vector<std::string>{
                        "log:Probíhá inicializace serveru.",
                        "log:Načítám jízdní řády " + kWorkedExample + ".",
                        "log:Načítání jízdních řádů dokončeno [T ms].",
                        "error:CHYBA:Nemohu vytvořit síťový socket na zadaném portu!",
                        "end:1",
                    }));
}

TEST(ServerThreadTest, ServesRequestsOnceListening) {
  RunningServer server(kWorkedExample);
  EXPECT_EQ(WithoutTimes(server.window.LogLines()),
            (std::vector<std::string>{
                "Probíhá inicializace serveru.",
                "Načítám jízdní řády " + kWorkedExample + ".",
                "Načítání jízdních řádů dokončeno [T ms].",
                "Server spuštěn na portu " + std::to_string(server.port) + ".",
            }));

  EXPECT_EQ(Fetch(server.port, "GET /SeznamStanic HTTP/1.0\r\n\r\n"), kStationListAnswer);
  // Four start lines, plus three log lines for each request served.
  EXPECT_EQ(server.window.LogLines().size(), 4u + 3u);
}

TEST(ServerThreadTest, SecondClientIsServedWhileTheFirstIsStillBeingServed) {
  RunningServer server(kWorkedExample);
  LoopbackClient slow(server.port);
  // The first connection's header block stays unfinished, so the second fetch is answered only if
  // connections are not served one at a time.
  slow.Send("GET /SeznamStanic HTTP/1.0\r\n");  // its header block is not finished yet

  EXPECT_EQ(Fetch(server.port, "GET /SeznamStanic HTTP/1.0\r\n\r\n"), kStationListAnswer);

  slow.Send("\r\n");
  EXPECT_EQ(slow.ReceiveAll(), kStationListAnswer);
}

TEST(ServerThreadTest, ManyClientsAtOnceAreAllAnswered) {
  RunningServer server(kWorkedExample);
  // As many as the listen backlog holds, so that no connection waits for a retry.
  constexpr int kClients = 5;
  std::vector<std::string> answers(kClients);
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    // Each thread captures its own i by value and writes only answers[i], so no two threads write
    // the same slot.
    clients.emplace_back([&, i] { answers[i] = Fetch(server.port, "GET /SeznamStanic HTTP/1.0\r\n\r\n"); });
  }
  for (std::thread& client : clients) client.join();
  for (const std::string& answer : answers) EXPECT_EQ(answer, kStationListAnswer);

  std::vector<std::string> events = server.window.Events();
  // Each client adds exactly one "busy" and one "idle" event.
  EXPECT_EQ(std::count(events.begin(), events.end(), "busy"), kClients);
  EXPECT_EQ(std::count(events.begin(), events.end(), "idle"), kClients);
  EXPECT_EQ(server.window.LogLines().size(), 4u + 3u * kClients);
}

// What `curl -s 'http://127.0.0.1:PORT/NajdiSpojeni?odkud=Plzen+hl.n.&kam=Praha+hl.n.&odjezd=7:00'` sends.
TEST(ServerThreadTest, SampleTimetableAnswersTheSearchOfTheReadme) {
  // The sample timetable is optional; without it the test is skipped rather than failed.
  if (!std::filesystem::exists(kSampleTimetable)) {
    GTEST_SKIP() << "no sample timetable";
  }
  RunningServer server(kSampleTimetable);
  std::string answer = Fetch(server.port,
                             "GET /NajdiSpojeni?odkud=Plzen+hl.n.&kam=Praha+hl.n.&odjezd=7:00 HTTP/1.1\r\n"
                             "Host: 127.0.0.1:" + std::to_string(server.port) + "\r\n"
                             "User-Agent: curl/7.88.1\r\nAccept: */*\r\n\r\n");
  // On failure only the first 300 bytes of the answer are shown, because the journey list can be
  // long.
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\nContent-type: text/xml\r\n\r\n<Spojeni>\r\n  <Spoj>\r\n"))
      << answer.substr(0, 300);
  EXPECT_TRUE(answer.ends_with("  </Spoj>\r\n</Spojeni>\r\n")) << answer.substr(0, 300);
  EXPECT_NE(answer.find(">Plzen hl.n.</Stanice>"), std::string::npos);
  EXPECT_NE(answer.find(">Praha hl.n.</Stanice>"), std::string::npos);
}

}  // namespace

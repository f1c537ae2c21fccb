#include "http/ClientWorker.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "CapturingSender.h"
#include "LoopbackClient.h"
#include "RecordingWindow.h"
#include "TimetableText.h"
#include "documents/Documents.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string kXmlHeader = "HTTP/1.1 200 OK\r\nContent-type: text/xml\r\n\r\n";
const std::string kErrorHeader = "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n";

const std::string kStationList =
    "<SeznamStanic>\r\n"
    "  <Stanice>A</Stanice>\r\n"
    "  <Stanice>B</Stanice>\r\n"
    "  <Stanice>C</Stanice>\r\n"
    "  <Stanice>D</Stanice>\r\n"
    "</SeznamStanic>";

// From A to D at 7:50 with one change: line 1 then 2, then line 3; the next
// day's line 1 ends the list.
const std::string kJourneysAToD =
    "<Spojeni>\r\n"
    "  <Spoj>\r\n"
    "    <Linka cislo=\"1\">\r\n"
    "      <Stanice odjezd=\"08:00\">A</Stanice>\r\n"
    "      <Stanice prijezd=\"08:20\" odjezd=\"08:20\">B</Stanice>\r\n"
    "    </Linka>\r\n"
    "    <Linka cislo=\"2\">\r\n"
    "      <Stanice odjezd=\"08:30\">B</Stanice>\r\n"
    "      <Stanice prijezd=\"09:00\">D</Stanice>\r\n"
    "    </Linka>\r\n"
    "  </Spoj>\r\n"
    "  <Spoj>\r\n"
    "    <Linka cislo=\"3\">\r\n"
    "      <Stanice odjezd=\"08:10\">A</Stanice>\r\n"
    "      <Stanice prijezd=\"09:30\">D</Stanice>\r\n"
    "    </Linka>\r\n"
    "  </Spoj>\r\n"
    "</Spojeni>";

std::string ErrorAnswer(const std::string& escapedText) {
  return kErrorHeader + "<Chyba>" + escapedText + "</Chyba>\r\n";
}

// A listener of the test's own, whose connections are served by ClientWorker
// exactly as the server thread hands them over.
class ClientWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<IndexedTimetable> loaded = IndexedTimetable::Load(TRASOMAT_SOURCE_DIR "/tests/data/worked-example.xml");
    ASSERT_TRUE(loaded.IsOk());
    timetable = std::move(loaded).GetValue();
    ASSERT_TRUE(listener.Listen(0));
    port = listener.GetLocalPort();
  }

  std::thread ServeNextConnection(ReceiveLimits limits = {}) {
    SocketHandle connection = listener.Accept();
    EXPECT_NE(connection, kNoSocket);
    return std::thread(ClientWorker, new ClientJob{connection, &timetable, &stationList, &window, limits});
  }

  std::string Exchange(const std::string& request, ReceiveLimits limits = {}) {
    LoopbackClient client(port);
    client.Send(request);
    std::thread worker = ServeNextConnection(limits);
    std::string answer = client.ReceiveAll();
    worker.join();
    return answer;
  }

  // The middle one of the three log lines of the last request, without its
  // connection number.
  std::string AnswerLogLine() const {
    std::vector<std::string> lines = window.LogLines();
    if (lines.size() < 3) return "(" + std::to_string(lines.size()) + " log lines)";
    const std::string& line = lines[lines.size() - 2];
    return line.substr(line.find(" - ") + 3);
  }

  // The events of one request whose middle log line is `answerLine`, as
  // RequestEvents gives them.
  static std::vector<std::string> EventsOfOneRequest(const std::string& answerLine) {
    return {"log:N - Navázáno spojení.", "busy", "log:N - " + answerLine, "log:N - Ukončeno spojení [T ms].", "idle"};
  }

  // Every event of one request, the connection number replaced by N and the
  // elapsed time by T.
  std::vector<std::string> RequestEvents() const {
    std::vector<std::string> events;
    for (const std::string& event : window.Events()) {
      std::string general = std::regex_replace(event, std::regex("^log:\\d+ - "), "log:N - ");
      events.push_back(std::regex_replace(general, std::regex("\\[\\d+ ms\\]"), "[T ms]"));
    }
    return events;
  }

  IndexedTimetable timetable;
  StationList stationList{timetable.timetable};
  RecordingWindow window;
  TcpSocket listener;
  int32_t port = 0;
};

TEST_F(ClientWorkerTest, StationListEchoesTheProtocolOfTheRequest) {
  EXPECT_EQ(Exchange("GET /SeznamStanic HTTP/1.1\r\nHost: localhost\r\n\r\n"), kXmlHeader + kStationList + "\r\n");
}

TEST_F(ClientWorkerTest, MainPageIgnoresTheQueryAndEndsTheHeaderAtABlankLine) {
  CapturingSender page;
  SendMainPage(page);
  EXPECT_EQ(Exchange("GET /?a=b HTTP/1.0\r\nAccept: */*\r\n \t \r\nnot read\r\n"),
            "HTTP/1.0 200 OK\r\nContent-type: text/html\r\n\r\n" + page.sent);
}

TEST_F(ClientWorkerTest, SearchSendsTheJourneys) {
  EXPECT_EQ(Exchange("GET /NajdiSpojeni?odkud=A&kam=D&odjezd=7%3A50&prestupy=1&spojeni=5&pres= HTTP/1.1\r\n\r\n"),
            kXmlHeader + kJourneysAToD + "\r\n");
  EXPECT_EQ(AnswerLogLine(), "Hledání spojení z A do D.");
}

TEST_F(ClientWorkerTest, RequestLeavesThreeLogLinesBetweenBusyAndIdle) {
  Exchange("GET /SeznamStanic HTTP/1.0\r\n\r\n");
  EXPECT_EQ(RequestEvents(), EventsOfOneRequest("Zasílání seznamu všech stanic."));
  // Every line of the request carries the same connection number.
  std::vector<std::string> lines = window.LogLines();
  ASSERT_EQ(lines.size(), 3u);
  std::string number = lines[0].substr(0, lines[0].find(' '));
  EXPECT_FALSE(number.empty());
  for (const std::string& line : lines) EXPECT_TRUE(line.starts_with(number + " - ")) << line;
}

TEST_F(ClientWorkerTest, EachKindOfAnswerHasItsHeaderAndLogLine) {
  struct ErrorCase {
    const char* request;
    std::string answer;
    std::string logLine;
  };
  const ErrorCase cases[] = {
      {"POST /abc HTTP/1.1\r\n\r\n", ErrorAnswer("Nepodporovane url /abc!"),
       "Při parsování došlo k chybě: Nepodporovane url /abc!"},
      {"GET /<b>&x HTTP/1.1\r\n\r\n", ErrorAnswer("Nepodporovane url /&lt;b&gt;&amp;x!"),
       "Při parsování došlo k chybě: Nepodporovane url /<b>&x!"},
      {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-type: text/html\r\n\r\n", "Zobrazuji hlavní nabídku."},
      {"\r\nGET / HTTP/1.0\r\n\r\n", ErrorAnswer("Nepodporovane url !"),
       "Při parsování došlo k chybě: Nepodporovane url !"},
      {"GET /NajdiSpojeni?odkud=A&kam=Z HTTP/1.1\r\n\r\n",
       ErrorAnswer("Parametr kam \"Z\" neodpovida zadne stanici!"),
       "Při parsování došlo k chybě: Parametr kam \"Z\" neodpovida zadne stanici!"},
      {"GET /NajdiSpojeni?odkud=A&kam=D&spojeni=0 HTTP/1.1\r\n\r\n", kXmlHeader + "<Spojeni>\r\n</Spojeni>\r\n",
       "Hledání spojení z A do D."},
  };
  for (const ErrorCase& errorCase : cases) {
    SCOPED_TRACE(errorCase.request);
    std::string answer = Exchange(errorCase.request);
    EXPECT_TRUE(answer.starts_with(errorCase.answer)) << answer.substr(0, 200);
    EXPECT_EQ(AnswerLogLine(), errorCase.logLine);
  }
}

// Every piece goes out as a NUL-terminated text: a NUL byte from the peer must
// not cut off the rest of the header or of the error document.
TEST_F(ClientWorkerTest, NulByteInTheRequestLineKeepsTheAnswerWhole) {
  EXPECT_EQ(Exchange("GET /a\0b HTTP/1.1\r\n\r\n"s), ErrorAnswer("Nepodporovane url /a!"));
  EXPECT_EQ(AnswerLogLine(), "Při parsování došlo k chybě: Nepodporovane url /a!");

  EXPECT_EQ(Exchange("GET /SeznamStanic HTTP/1.1\0x\r\n\r\n"s), kXmlHeader + kStationList + "\r\n");
}

// A peer that sends its request and closes before the worker looks.
TEST_F(ClientWorkerTest, PeerThatClosesAtOnceLeavesTheUsualLogLines) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Při parsování došlo k chybě: Nepodporovane url !"},  // nothing sent: an empty request
      // The search stops at the first journey that cannot be sent.
      {"GET /NajdiSpojeni?odkud=A&kam=D&odjezd=7:50&prestupy=1 HTTP/1.1\r\n\r\n", "Hledání spojení z A do D."},
  };
  for (const auto& [request, answerLine] : cases) {
    SCOPED_TRACE(request);
    window.Clear();
    {
      LoopbackClient client(port);
      client.Send(request);
    }
    ServeNextConnection().join();
    EXPECT_EQ(RequestEvents(), EventsOfOneRequest(answerLine));
  }
}

// A peer that has shut down its sending is still reading: it gets the whole answer.
TEST_F(ClientWorkerTest, HalfClosedPeerIsServedWithoutTheBlankLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"GET /SeznamStanic HTTP/1.1\r\nHost: localhost", kXmlHeader + kStationList + "\r\n"},
      {"GET /NajdiSpojeni?odkud=A&kam=D&odjezd=7:50&prestupy=1 HTTP/1.1\r\n\r\n",
       kXmlHeader + kJourneysAToD + "\r\n"},
  };
  for (const auto& [request, answer] : cases) {
    SCOPED_TRACE(request);
    LoopbackClient client(port);
    client.Send(request);
    client.ShutdownSending();
    std::thread worker = ServeNextConnection();
    EXPECT_EQ(client.ReceiveAll(), answer);
    worker.join();
  }
}

TEST_F(ClientWorkerTest, LineOfTheLimitIsReadAndALongerOneRefused) {
  const size_t limit = ReceiveLimits{}.maxLineBytes;
  std::string longHeader = "X-Padding: ";
  longHeader.resize(limit, 'x');
  EXPECT_EQ(Exchange("GET /SeznamStanic HTTP/1.1\r\n" + longHeader + "\r\n\r\n"), kXmlHeader + kStationList + "\r\n");

  // All of it is read before the limit strikes, so the answer is not lost to a reset.
  std::string endlessLine = "GET /";
  endlessLine.resize(limit + 1, 'a');
  EXPECT_EQ(Exchange(endlessLine), ErrorAnswer("Radek pozadavku je prilis dlouhy!"));
  EXPECT_EQ(AnswerLogLine(), "Při parsování došlo k chybě: Radek pozadavku je prilis dlouhy!");
}

TEST_F(ClientWorkerTest, SilentPeerIsAnsweredWhenItsTimeRunsOut) {
  EXPECT_EQ(Exchange("GET /SeznamStanic HTTP/1.1\r\n", {.time = 200ms}), ErrorAnswer("Pozadavek nebyl prijat vcas!"));
  EXPECT_EQ(window.LogLines().size(), 3u);
}

TEST_F(ClientWorkerTest, PeerThatKeepsSendingHeaderLinesIsCutOffAsWell) {
  LoopbackClient client(port);
  client.Send("GET /SeznamStanic HTTP/1.1\r\n");
  std::thread worker = ServeNextConnection({.time = 300ms});
  bool answeredWhileSending = false;
  for (int i = 0; i < 200 && !answeredWhileSending; ++i) {
    client.Send("X-Slow: still here\r\n");
    answeredWhileSending = client.WaitReadable(20ms);
  }
  EXPECT_TRUE(answeredWhileSending);
  EXPECT_EQ(client.ReceiveAll(), ErrorAnswer("Pozadavek nebyl prijat vcas!"));
  worker.join();
}

// A station list of many megabytes: more than the buffers of a connection hold.
void LoadManyStations(IndexedTimetable& timetable) {
  std::string text = "<Linka cislo=\"1\">\n";
  for (int station = 0; station < 40000; ++station) {
    text += "<Stanice odjezd=\"1:00\">" + std::to_string(station) + std::string(200, 'x') + "</Stanice>\n";
  }
  LoadTimetableText(timetable, text);
}

TEST_F(ClientWorkerTest, PeerThatNeverReadsIsCutOffWhenTheSendingTimeRunsOut) {
  IndexedTimetable manyStations;
  LoadManyStations(manyStations);
  LoopbackClient client(port);
  client.Send("GET /SeznamStanic HTTP/1.1\r\n\r\n");
  SocketHandle connection = listener.Accept();
  const StationList stations(manyStations.timetable);
  std::thread worker(ClientWorker,
                     new ClientJob{connection, &manyStations, &stations, &window, {}, {.time = 300ms}});

  // The worker ends by itself, with the usual log lines.
  ASSERT_TRUE(window.WaitForEvents(5));
  worker.join();
  EXPECT_EQ(RequestEvents(), EventsOfOneRequest("Zasílání seznamu všech stanic."));
  EXPECT_LT(client.ReceiveAll().size(), 40000u * 200u);
}

}  // namespace

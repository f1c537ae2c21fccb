// What one request gets from a running service: the answer's bytes, the log
// lines, and how the limits on slow or hostile peers end it.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "LoopbackClient.h"
#include "RunningService.h"
#include "TestFiles.h"
#include "TimetableText.h"
#include "documents/Documents.h"
#include "documents/StationList.h"
#include "documents/TextSender.h"

namespace trasomat {

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string kWorkedExample = TRASOMAT_SOURCE_DIR "/tests/data/worked-example.xml";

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

const char kSearchAToD[] = "GET /NajdiSpojeni?odkud=A&kam=D&odjezd=7:50&prestupy=1 HTTP/1.1\r\n\r\n";

std::string ErrorAnswer(const std::string& escapedText) {
  return kErrorHeader + "<Chyba>" + escapedText + "</Chyba>\r\n";
}

// Every event of the requests, the connection number replaced by N and the
// elapsed time by T.
std::vector<std::string> GeneralEvents(const EventRecorder& recorder) {
  std::vector<std::string> events;
  for (const std::string& event : recorder.Events()) {
    std::string general = std::regex_replace(event, std::regex("^log:\\d+ - "), "log:N - ");
    events.push_back(std::regex_replace(general, std::regex("\\[\\d+ ms\\]"), "[T ms]"));
  }
  return events;
}

// The events of one request whose middle log line is `answerLine`.
std::vector<std::string> EventsOfOneRequest(const std::string& answerLine) {
  return {"log:N - Navázáno spojení.", "started", "log:N - " + answerLine, "log:N - Ukončeno spojení [T ms].", "ended"};
}

class ServiceAnswersTest : public ::testing::Test {
 protected:
  explicit ServiceAnswersTest(ServiceLimits limits = {}, const std::string& timetable = kWorkedExample)
      : running_(timetable, limits) {
    running_.events.Clear();
  }

  // Sends the request and reads the answer to its end; returns once the
  // request's last log line is there.
  std::string Exchange(const std::string& request) {
    const size_t before = running_.events.Events().size();
    std::string answer = Fetch(running_.port, request);
    EXPECT_TRUE(running_.events.WaitForEvents(before + 5));
    return answer;
  }

  // The middle one of the three log lines of the last request, without its
  // connection number.
  std::string AnswerLogLine() const {
    const std::vector<std::string> lines = running_.events.LogLines();
    if (lines.size() < 3) return "(" + std::to_string(lines.size()) + " log lines)";
    const std::string& line = lines[lines.size() - 2];
    return line.substr(line.find(" - ") + 3);
  }

  RunningService running_;
};

TEST_F(ServiceAnswersTest, StationListEchoesTheProtocolOfTheRequest) {
  EXPECT_EQ(Exchange("GET /SeznamStanic HTTP/1.1\r\nHost: localhost\r\n\r\n"), kXmlHeader + kStationList + "\r\n");
}

TEST_F(ServiceAnswersTest, MainPageIgnoresTheQueryAndEndsTheHeaderAtABlankLine) {
  TextSender page;
  SendMainPage(page);
  EXPECT_EQ(Exchange("GET /?a=b HTTP/1.0\r\nAccept: */*\r\n \t \r\nnot read\r\n"),
            "HTTP/1.0 200 OK\r\nContent-type: text/html\r\n\r\n" + page.text);
}

TEST_F(ServiceAnswersTest, SearchSendsTheJourneys) {
  EXPECT_EQ(Exchange("GET /NajdiSpojeni?odkud=A&kam=D&odjezd=7%3A50&prestupy=1&spojeni=5&pres= HTTP/1.1\r\n\r\n"),
            kXmlHeader + kJourneysAToD + "\r\n");
  EXPECT_EQ(AnswerLogLine(), "Hledání spojení z A do D.");
}

TEST_F(ServiceAnswersTest, RequestLeavesThreeLogLinesWhileUnderWay) {
  Exchange("GET /SeznamStanic HTTP/1.0\r\n\r\n");
  EXPECT_EQ(GeneralEvents(running_.events), EventsOfOneRequest("Zasílání seznamu všech stanic."));
  // Every line of the request carries the same connection number.
  const std::vector<std::string> lines = running_.events.LogLines();
  ASSERT_EQ(lines.size(), 3u);
  const std::string number = lines[0].substr(0, lines[0].find(' '));
  EXPECT_FALSE(number.empty());
  for (const std::string& line : lines) EXPECT_TRUE(line.starts_with(number + " - ")) << line;
}

TEST_F(ServiceAnswersTest, EachKindOfAnswerHasItsHeaderAndLogLine) {
  struct AnswerCase {
    std::string request;
    std::string answer;  // its start
    std::string logLine;
  };
  const AnswerCase cases[] = {
      {"POST /abc HTTP/1.1\r\n\r\n", ErrorAnswer("Nepodporovane url /abc!"),
       "Při parsování došlo k chybě: Nepodporovane url /abc!"},
      {"GET /<b>&x HTTP/1.1\r\n\r\n", ErrorAnswer("Nepodporovane url /&lt;b&gt;&amp;x!"),
       "Při parsování došlo k chybě: Nepodporovane url /<b>&x!"},
      {"GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-type: text/html\r\n\r\n", "Zobrazuji hlavní nabídku."},
      {"GET / HTTP/9\r\n\r\n", "HTTP/9 200 OK\r\nContent-type: text/html\r\n\r\n", "Zobrazuji hlavní nabídku."},
      {"\r\nGET / HTTP/1.0\r\n\r\n", ErrorAnswer("Nepodporovane url !"),
       "Při parsování došlo k chybě: Nepodporovane url !"},
      {"GET /NajdiSpojeni?odkud=A&kam=Z HTTP/1.1\r\n\r\n", ErrorAnswer("Parametr kam \"Z\" neodpovida zadne stanici!"),
       "Při parsování došlo k chybě: Parametr kam \"Z\" neodpovida zadne stanici!"},
      {"GET /NajdiSpojeni?odkud=A&kam=D&spojeni=0 HTTP/1.1\r\n\r\n", kXmlHeader + "<Spojeni>\r\n</Spojeni>\r\n",
       "Hledání spojení z A do D."},
  };
  for (const AnswerCase& answerCase : cases) {
    SCOPED_TRACE(answerCase.request);
    const std::string answer = Exchange(answerCase.request);
    EXPECT_TRUE(answer.starts_with(answerCase.answer)) << answer.substr(0, 200);
    EXPECT_EQ(AnswerLogLine(), answerCase.logLine);
  }
}

// A peer's control bytes would act on the terminal that shows the log and
// make the error document ill-formed XML; a protocol token is echoed in the
// status line only when it holds none.
TEST_F(ServiceAnswersTest, ControlBytesOfThePeerReachNeitherAnswerNorLog) {
  const std::pair<std::string, std::string> cases[] = {
      {"GET / HTTP/1.1\x1b[2J\r\n\r\n", "Protokol HTTP/1.1?[2J neni podporovan!"},
      {"GET / HTTP/1.1\tx\r\n\r\n", "Protokol HTTP/1.1?x neni podporovan!"},
      {"GET /SeznamStanic HTTP/1.1\0x\r\n\r\n"s, "Protokol HTTP/1.1?x neni podporovan!"},
      {"GET /a\0b\x7f HTTP/1.1\r\n\r\n"s, "Nepodporovane url /a?b?!"},
      {"GET /NajdiSpojeni?odkud=\x01\x1b]0;owned\x07&kam=D HTTP/1.0\r\n\r\n",
       "Parametr odkud \"??]0;owned?\" neodpovida zadne stanici!"},
  };
  for (const auto& [request, message] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(Exchange(request), ErrorAnswer(message));
    EXPECT_EQ(AnswerLogLine(), "Při parsování došlo k chybě: " + message);
  }
}

// A peer that sends its request and closes before the service looks.
TEST_F(ServiceAnswersTest, PeerThatClosesAtOnceLeavesTheUsualLogLines) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Při parsování došlo k chybě: Nepodporovane url !"},  // nothing sent: an empty request
      {kSearchAToD, "Hledání spojení z A do D."},
  };
  for (const auto& [request, answerLine] : cases) {
    SCOPED_TRACE(request);
    running_.events.Clear();
    {
      LoopbackClient client(running_.port);
      client.Send(request);
    }
    ASSERT_TRUE(running_.events.WaitForEvents(5));
    EXPECT_EQ(GeneralEvents(running_.events), EventsOfOneRequest(answerLine));
  }
}

// A peer that has shut down its sending is still reading: it gets the whole answer.
TEST_F(ServiceAnswersTest, HalfClosedPeerIsServedWithoutTheBlankLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"GET /SeznamStanic HTTP/1.1\r\nHost: localhost", kXmlHeader + kStationList + "\r\n"},
      {kSearchAToD, kXmlHeader + kJourneysAToD + "\r\n"},
  };
  for (const auto& [request, answer] : cases) {
    SCOPED_TRACE(request);
    LoopbackClient client(running_.port);
    client.Send(request);
    client.ShutdownSending();
    EXPECT_EQ(client.ReceiveAll(), answer);
  }
}

TEST_F(ServiceAnswersTest, LineOfTheLimitIsReadAndALongerOneRefused) {
  const size_t limit = ServiceLimits{}.maxLineBytes;
  std::string longHeader = "X-Padding: ";
  longHeader.resize(limit, 'x');
  EXPECT_EQ(Exchange("GET /SeznamStanic HTTP/1.1\r\n" + longHeader + "\r\n\r\n"), kXmlHeader + kStationList + "\r\n");

  std::string endlessLine = "GET /";
  endlessLine.resize(limit + 1, 'a');
  EXPECT_EQ(Exchange(endlessLine), ErrorAnswer("Radek pozadavku je prilis dlouhy!"));
  EXPECT_EQ(AnswerLogLine(), "Při parsování došlo k chybě: Radek pozadavku je prilis dlouhy!");
}

// A station list of many megabytes: more than the buffers of a connection hold.
class ServiceOfManyStationsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string text = "<Linka cislo=\"1\">\n";
    for (int station = 0; station < 40000; ++station) {
      text += "<Stanice odjezd=\"1:00\">" + std::to_string(station) + std::string(200, 'x') + "</Stanice>\n";
    }
    file = new TemporaryFile(text);
    Timetable timetable;
    LoadTimetableText(timetable, text);
    TextSender stations;
    StationList(timetable).Send(stations);
    answer = "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n" + stations.text;
  }
  static void TearDownTestSuite() { delete file; }

  static inline TemporaryFile* file = nullptr;
  static inline std::string answer;
};

// A request followed by bytes the service does not read (a body, a late
// pipelined request): the answer arrives whole, not cut off by a reset.
TEST_F(ServiceOfManyStationsTest, BytesThatAreNotReadDoNotCutTheAnswerOff) {
  RunningService running(file->Path());
  LoopbackClient client(running.port);
  client.Send("GET /SeznamStanic HTTP/1.0\r\n\r\n" + std::string(64 * 1024, 'b'));
  const std::string received = client.ReceiveAll();
  EXPECT_EQ(received.size(), answer.size());
  EXPECT_TRUE(received == answer);
}

TEST_F(ServiceOfManyStationsTest, PeerThatNeverReadsIsCutOffWhenTheSendingTimeRunsOut) {
  RunningService running(file->Path(), {.sendTime = 300ms});
  running.events.Clear();
  LoopbackClient client(running.port);
  client.Send("GET /SeznamStanic HTTP/1.0\r\n\r\n");

  // The connection ends by itself, with the usual log lines, and is reset.
  ASSERT_TRUE(running.events.WaitForEvents(5));
  EXPECT_EQ(GeneralEvents(running.events), EventsOfOneRequest("Zasílání seznamu všech stanic."));
  EXPECT_LT(client.ReceiveAll().size(), answer.size());
}

class ServiceLimitsTest : public ServiceAnswersTest {
 protected:
  ServiceLimitsTest() : ServiceAnswersTest({.receiveTime = 300ms, .sendTime = 300ms}) {}
};

TEST_F(ServiceLimitsTest, SilentPeerIsAnsweredWhenItsTimeRunsOut) {
  LoopbackClient client(running_.port);
  client.Send("GET /SeznamStanic HTTP/1.1\r\n");
  EXPECT_EQ(client.ReceiveAll(), ErrorAnswer("Pozadavek nebyl prijat vcas!"));
  EXPECT_TRUE(running_.events.WaitForEvents(5));
  EXPECT_EQ(AnswerLogLine(), "Při parsování došlo k chybě: Pozadavek nebyl prijat vcas!");
}

TEST_F(ServiceLimitsTest, PeerThatKeepsSendingHeaderLinesIsCutOffAsWell) {
  LoopbackClient client(running_.port);
  client.Send("GET /SeznamStanic HTTP/1.1\r\n");
  bool answeredWhileSending = false;
  for (int i = 0; i < 200 && !answeredWhileSending; ++i) {
    client.Send("X-Slow: still here\r\n");
    answeredWhileSending = client.WaitReadable(20ms);
  }
  EXPECT_TRUE(answeredWhileSending);
  EXPECT_EQ(client.ReceiveAll(), ErrorAnswer("Pozadavek nebyl prijat vcas!"));
}

}  // namespace

}  // namespace trasomat

// The JSON API through the front end's HTTP service, in front of a real
// Trasomat on the sample timetable, or of a stand-in that answers as told.

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "FakeServer.h"
#include "JsonApi.h"
#include "LoopbackClient.h"
#include "TrasomatServer.h"
#include "Utf8Literal.h"
#include "WebServer.h"

namespace trasomat::web {

namespace {

using nlohmann::json;

// kTimeout bounds the front end's wait on the timetable server; the client's read timeout is twice
// that, so a slow upstream shows up as the front end's answer rather than a client timeout.
constexpr std::chrono::seconds kTimeout{5};
constexpr int kReadMs = 10'000;

// trasomat-web in this process, on a loopback port of its own.
class RunningFrontEnd {
 public:
  // Members are built in declaration order: upstream_, then stations_ over it, then planner_ over
  // both and server_ over planner_. The body then binds and starts Run on its own thread.
  explicit RunningFrontEnd(int upstreamPort, std::chrono::seconds stationsMaxAge = std::chrono::seconds(60),
                           std::chrono::seconds timeout = kTimeout)
      : upstream_("127.0.0.1", upstreamPort, timeout), stations_(upstream_, stationsMaxAge) {
    // Port 0 lets the system pick a free loopback port, which Bind returns.
    port_ = server_.Bind("127.0.0.1", 0);
    thread_ = std::thread([this] { server_.Run(); });
  }
  ~RunningFrontEnd() {
    server_.Stop();
    thread_.join();
  }

  int GetPort() const { return port_; }

  httplib::Result Get(const std::string& target) {
    httplib::Client client("127.0.0.1", port_);
    // Keeps "%C5%99", "%F8" and "+" exactly as written in the targets.
    client.set_url_encode(false);  // the targets are written as a browser sends them
    client.set_read_timeout(std::chrono::milliseconds(kReadMs));
    return client.Get(target);
  }

 private:
  UpstreamClient upstream_;
  StationCache stations_;
  JourneyPlanner planner_{upstream_, stations_};
  WebServer server_{planner_};
  int port_ = 0;
  std::thread thread_;
};

// nlohmann's parse throws on text that is not JSON, which fails the test.
json Body(const httplib::Result& result) { return json::parse(result->body); }

// One answer to bytes sent as they are, which no HTTP client would send: its
// status line, its Content-Type and its body.
struct RawAnswer {
  std::string statusLine;
  std::string contentType;
  std::string body;
};

// The name is only found after a CRLF, so the head passed must keep the CRLF ending its last
// header and the status line is never matched. The value starts 4 bytes past the name's length
// (CRLF, colon, space), so for "Content-Type" it starts at at + 16, and runs to the next CRLF. It
// returns empty when the header is missing.
std::string HeaderValue(const std::string& head, const std::string& name) {
  const std::size_t at = head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return {};
  const std::size_t start = at + name.size() + 4;
  return head.substr(start, head.find("\r\n", start) - start);
}

// Sends the bytes untouched over a raw socket, so requests that an HTTP client would refuse or
// rewrite arrive as written.
RawAnswer ExchangeRaw(int port, const std::string& request) {
  LoopbackClient client(port);
  client.Send(request);
  // The connection may stay open: the body ends after Content-Length bytes.
  std::string received;
  std::size_t headEnd = std::string::npos;
  std::size_t length = 0;
  // Reads until the head is complete and then Content-Length more bytes; an empty piece means the
  // peer closed, and ends the loop with whatever arrived.
  while (headEnd == std::string::npos || received.size() < headEnd + 4 + length) {
    const std::string piece = client.ReceiveSome();
    if (piece.empty()) break;
    received += piece;
    if (headEnd == std::string::npos && (headEnd = received.find("\r\n\r\n")) != std::string::npos) {
      // The leading "0" makes a missing Content-Length read as 0, since std::stoul throws on an
      // empty string, while "0123" still reads 123.
      length = std::stoul("0" + HeaderValue(received.substr(0, headEnd + 2), "Content-Length"));
    }
  }
  RawAnswer answer;
  // Without a complete head every field stays empty, so the caller's comparisons fail.
  if (headEnd == std::string::npos) return answer;
  // headEnd + 2 keeps the CRLF of the last header line, which HeaderValue needs; the body starts
  // after the four bytes of the blank line.
  const std::string head = received.substr(0, headEnd + 2);
  answer.statusLine = head.substr(0, head.find("\r\n"));
  answer.contentType = HeaderValue(head, "Content-Type");
  answer.body = received.substr(headEnd + 4);
  return answer;
}

class JsonApiTest : public ::testing::Test {
 protected:
  // The real server is declared first, because members start in declaration order and web_ needs
  // its port.
  TrasomatServer server_{SampleTimetable()};
  RunningFrontEnd web_{server_.GetPort()};
};

TEST_F(JsonApiTest, StationsInTheServersOrder) {
  const httplib::Result result = web_.Get("/api/stations");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=utf-8");
  const json stations = Body(result);
  // The sample timetable has 23 stations, which come in the server's order.
  ASSERT_EQ(stations.size(), 23u);
  EXPECT_EQ(stations.front(), "Beroun");
  EXPECT_EQ(stations[4], Utf8(u8"Hořovice"));
  EXPECT_EQ(stations.back(), Utf8(u8"Řevnice"));
}

TEST_F(JsonApiTest, StationsMatchingWhatWasTyped) {
  // Matching ignores case and diacritics, so "horovice" finds Hořovice. limit keeps the first two
  // matches. The percent-encoded UTF-8 "%C5%99evn" is decoded before matching. limit=0 lies
  // outside 1 to 50 and gets 400 with a Czech message.
  EXPECT_EQ(Body(web_.Get("/api/stations?q=horovice")), json::array({Utf8(u8"Hořovice")}));
  EXPECT_EQ(Body(web_.Get("/api/stations?q=PRAHA&limit=2")), json::array({"Praha hl.n.", Utf8(u8"Praha-Radotín")}));
  EXPECT_EQ(Body(web_.Get("/api/stations?q=%C5%99evn")), json::array({Utf8(u8"Řevnice")}));
  const httplib::Result refused = web_.Get("/api/stations?q=p&limit=0");
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(Body(refused), json({{"error", Utf8(u8"Počet návrhů (limit) musí být celé číslo od 1 do 50.")}}));
}

TEST_F(JsonApiTest, JourneysWithRidesStopsAndNotes) {
  // "+" decodes to a space, and "praha hl n" still matches "Praha hl.n."; the earlier and later
  // links carry the resolved station names, percent-encoded.
  const httplib::Result result = web_.Get("/api/journeys?from=Horovice&to=praha+hl+n&time=7:00&changes=0&count=1");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200) << result->body;
  const json expected =
      json::parse(Utf8(u8R"({"journeys": [{
    "departure": "07:33", "arrival": "08:51", "day": 0, "changes": 0, "minutes": 78,
    "rides": [{"line": "Os 7403", "wait": null, "stops": [
      {"name": "Hořovice", "arrival": "07:32", "departure": "07:33"},
      {"name": "Zdice", "arrival": "07:41", "departure": "07:42"},
      {"name": "Králův Dvůr", "arrival": "07:48", "departure": "07:49"},
      {"name": "Beroun", "arrival": "07:53", "departure": "08:00"},
      {"name": "Karlštejn", "arrival": "08:08", "departure": "08:09"},
      {"name": "Řevnice", "arrival": "08:15", "departure": "08:16"},
      {"name": "Dobřichovice", "arrival": "08:20", "departure": "08:21"},
      {"name": "Černošice", "arrival": "08:26", "departure": "08:27"},
      {"name": "Praha-Radotín", "arrival": "08:32", "departure": "08:33"},
      {"name": "Praha-Smíchov", "arrival": "08:42", "departure": "08:43"},
      {"name": "Praha hl.n.", "arrival": "08:51", "departure": null}],
      "notes": ["Jede v pracovní dny.", "Na vlak Ex 353 v Berouně vyčká."]}]}],
    "earlier": "?from=Ho%C5%99ovice&to=Praha+hl.n.&via=&time=7%3A33&changes=0&count=1&earlier=1",
    "later": "?from=Ho%C5%99ovice&to=Praha+hl.n.&via=&time=7%3A34&changes=0&count=1"})"));
  // Equality of nlohmann JSON objects ignores key order, so the expected text may list keys in any
  // order.
  EXPECT_EQ(Body(result), expected);
}

TEST_F(JsonApiTest, EarlierAndLaterJourneysAndTheWaitAtAChange) {
  const json first = Body(web_.Get("/api/journeys?from=Horovice&to=Praha+hl.n.&time=7:00&count=2"));
  ASSERT_EQ(first["journeys"].size(), 2u);
  EXPECT_EQ(first["journeys"][0]["departure"], "07:33");
  // wait is the minutes from the previous ride's arrival to this ride's departure at the change,
  // Beroun 7:53 to 7:58 giving 5; the first ride has null.
  EXPECT_EQ(first["journeys"][0]["rides"][1]["wait"], 5);  // Beroun 7:53 to 7:58
  // Following the later link and then its earlier link must give back exactly the first page's
  // journeys, so the two directions agree.
  const json later = Body(web_.Get("/api/journeys" + first["later"].get<std::string>()));
  ASSERT_FALSE(later["journeys"].empty());
  EXPECT_GT(later["journeys"][0]["departure"], first["journeys"][1]["departure"]);
  const json earlier = Body(web_.Get("/api/journeys" + later["earlier"].get<std::string>()));
  EXPECT_EQ(earlier["journeys"], first["journeys"]);

  // After 23:00 the first journeys leave the next day; so do all from 24:00.
  for (const char* time : {"23:00", "24:00"}) {
    // From 23:00 the first journey found leaves after midnight, and 24:00 is read as the start of
    // the next day, so both give day 1.
    const json night = Body(web_.Get(std::string("/api/journeys?from=Horovice&to=Pribram&changes=2&time=") + time));
    ASSERT_FALSE(night["journeys"].empty()) << time;
    EXPECT_EQ(night["journeys"][0]["day"], 1) << time;
  }
}

TEST_F(JsonApiTest, ANameOfSeveralStationsListsThem) {
  // "praha" fits three stations, so the answer is 400 with the field, the typed text and the
  // candidates under choices, from which a client can offer a pick.
  const httplib::Result result = web_.Get("/api/journeys?from=horovice&to=praha");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);
  EXPECT_EQ(Body(result),
            json::parse(
                Utf8(u8R"({"error": "Kam: „praha“ – může jít o více stanic: Praha hl.n., Praha-Radotín, Praha-Smíchov.",
              "choices": [{"field": "to", "typed": "praha", "stations": ["Praha hl.n.", "Praha-Radotín", "Praha-Smíchov"]}]})")));
}

TEST_F(JsonApiTest, ErrorsInProperCzech) {
  const struct {
    const char* target;
    int status;
    const char8_t* error;
  } kCases[] = {
      {"/api/journeys?from=Nikde&to=Beroun", 400, u8"Odkud: „Nikde“ – takovou stanici v jízdním řádu nemáme."},
      {"/api/journeys?to=Beroun", 400, u8"Zadejte stanici, odkud chcete jet."},
      {"/api/journeys?from=Beroun&to=Zdice&time=noon", 400, u8"Čas odjezdu zadejte například jako 7:05 nebo 705."},
      {"/api/journeys?from=Beroun&to=beroun", 400, u8"Počáteční a cílová stanice nesmí být shodná."},
      {"/api/journeys?from=Ho%F8ovice&to=Beroun", 400, u8"Požadavek není v kódování UTF-8."},
      {"/api/nothing", 404, u8"Taková adresa v API není."},
  };
  // The cases cover an unknown station, a missing origin, an unreadable time, and the same station
  // twice in different case. They also cover a query byte that is not UTF-8 and a path the API
  // lacks.
  for (const auto& c : kCases) {
    const httplib::Result result = web_.Get(c.target);
    ASSERT_TRUE(result) << c.target;
    EXPECT_EQ(result->status, c.status) << c.target;
    EXPECT_EQ(Body(result)["error"], Utf8(c.error)) << c.target;
  }
}

TEST_F(JsonApiTest, RequestsTheHttpLibraryRefusesAreAnsweredInJsonToo) {
  // 9000 bytes of name make the target too long for the HTTP library, and the refusal must still
  // come as JSON on an /api path.
  const std::string longQuery = "/api/journeys?from=" + std::string(9000, 'a') + "&to=Beroun";
  const struct {
    const char* name;
    std::string request;
    const char* status;
    const char8_t* error;
  } kCases[] = {
      {"a target too long", "GET " + longQuery + " HTTP/1.1\r\nHost: x\r\n\r\n", "414",
       u8"Požadavek je příliš dlouhý. Zkraťte prosím názvy stanic."},
      {"an unknown method", "FOO /api/journeys HTTP/1.1\r\nHost: x\r\n\r\n", "400",
       u8"Požadavek se nepodařilo přečíst."},
      {"a second question mark", "GET /api/journeys?from=A?to=B HTTP/1.1\r\nHost: x\r\n\r\n", "400",
       u8"Požadavek se nepodařilo přečíst."},
      {"a header of 10 KB", "GET /api/stations HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(10'000, 'b') + "\r\n\r\n",
       "400", u8"Požadavek se nepodařilo přečíst."},
  };
  for (const auto& c : kCases) {
    // Each request goes through ExchangeRaw, since an HTTP client would not send these bytes as
    // written.
    const RawAnswer answer = ExchangeRaw(web_.GetPort(), c.request);
    EXPECT_EQ(answer.statusLine.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.name;
    EXPECT_EQ(answer.contentType, "application/json; charset=utf-8") << c.name;
    // With exceptions off, parse returns a discarded value on bad text, so a body that is not JSON
    // fails the comparison instead of throwing.
    EXPECT_EQ(json::parse(answer.body, nullptr, false), json({{"error", Utf8(c.error)}})) << c.name;
  }
  // The page's own refusals stay plain text.
  const RawAnswer page = ExchangeRaw(web_.GetPort(), "FOO / HTTP/1.1\r\nHost: x\r\n\r\n");
  // The same unknown method on "/" is refused in plain text with a trailing newline, not in JSON.
  EXPECT_EQ(page.contentType, "text/plain; charset=utf-8");
  EXPECT_EQ(page.body, Utf8(u8"Požadavek se nepodařilo přečíst.\n"));
}

TEST_F(JsonApiTest, PagesAreRefusedWithThePageAndItsMessage) {
  // The same over-long query as above, but on the page's path, where refusals come as HTML.
  const std::string longPage = "/?from=" + std::string(9000, 'a') + "&to=Beroun";
  const struct {
    const char* name;
    std::string request;
    const char* status;
    const char8_t* message;
  } kCases[] = {
      {"a page address too long", "GET " + longPage + " HTTP/1.1\r\nHost: x\r\n\r\n", "414",
       u8"Požadavek je příliš dlouhý. Zkraťte prosím názvy stanic."},
      {"a form sent by POST", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nx=1", "405",
       u8"Tato adresa odpovídá jen na dotazy GET."},
      {"a path of no page", "GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n", "404", u8"Stránka nenalezena."},
  };
  // Each refusal outside /api is the full page with its search form and the message in a
  // paragraph.
  for (const auto& c : kCases) {
    const RawAnswer answer = ExchangeRaw(web_.GetPort(), c.request);
    EXPECT_EQ(answer.statusLine.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.name;
    EXPECT_EQ(answer.contentType, "text/html; charset=utf-8") << c.name;
    EXPECT_NE(answer.body.find("<form class=\"search\""), std::string::npos) << c.name;
    EXPECT_NE(answer.body.find("<p>" + Utf8(c.message) + "</p>"), std::string::npos) << c.name;
  }
}

TEST_F(JsonApiTest, OnlyGetAndHeadAreAnswered) {
  // Every method other than GET and HEAD gets 405 with an Allow header naming both, in JSON
  // because the path is under /api.
  for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS"}) {
    LoopbackClient client(web_.GetPort());
    client.Send(std::string(method) + " /api/journeys HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}");
    const std::string answer = client.ReceiveAll();
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 405") << method;
    EXPECT_NE(answer.find("\r\nAllow: GET, HEAD\r\n"), std::string::npos) << method;
    EXPECT_NE(answer.find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos) << method;
  }
  // HEAD on a JSON path is answered with 200 like GET.
  const httplib::Result head = httplib::Client("127.0.0.1", web_.GetPort()).Head("/api/stations");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
}

TEST_F(JsonApiTest, AssetsAreKeptUnderTheNamesThePageGives) {
  const std::string page = web_.Get("/")->body;
  for (const char* asset : {"static/page.css", "static/page.js", "static/icon.svg"}) {
    // The page names each asset with "?v=" and a version, and the name ends at the attribute's
    // closing quote. That versioned name may be cached for a year as immutable, while the bare
    // name is no-cache; both must give the same bytes.
    const std::size_t at = page.find(std::string(asset) + "?v=");
    ASSERT_NE(at, std::string::npos) << asset;
    const std::string named = page.substr(at, page.find('"', at) - at);
    const httplib::Result versioned = web_.Get("/" + named);
    ASSERT_TRUE(versioned) << asset;
    EXPECT_EQ(versioned->get_header_value("Cache-Control"), "public, max-age=31536000, immutable") << asset;
    // Under another name, a browser asks again.
    const httplib::Result plain = web_.Get(std::string("/") + asset);
    ASSERT_TRUE(plain) << asset;
    EXPECT_EQ(plain->get_header_value("Cache-Control"), "no-cache") << asset;
    EXPECT_EQ(plain->body, versioned->body) << asset;
  }
  const httplib::Result icon = web_.Get("/favicon.ico");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->status, 200);
  EXPECT_EQ(icon->get_header_value("Content-Type"), "image/svg+xml");
  // rfind from position 0 checks that the body starts with "<svg".
  EXPECT_EQ(icon->body.rfind("<svg", 0), 0u);
}

TEST(JsonApiWithoutServerTest, AnUnreachableServerIs502) {
  // The port from UnusedLoopbackPort has no server in this test, so each request must turn into
  // 502 with the Czech message.
  RunningFrontEnd web(UnusedLoopbackPort());
  for (const char* target : {"/api/stations", "/api/journeys?from=A&to=B"}) {
    const httplib::Result result = web.Get(target);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 502);
    EXPECT_EQ(Body(result),
              json({{"error", Utf8(u8"Server jízdních řádů teď neodpovídá. Zkuste to prosím za chvíli znovu.")}}));
  }
}

TEST(JsonApiWithoutServerTest, ManyRequestsMeetingASilentServerDoNotWaitInTurn) {
  FakeServer silent(Silence());
  // With a 1 s upstream timeout, 24 requests handled one after another would take about 24 s. That
  // outruns the 10 s client read timeout and would yield status 0 instead of 502. The stylesheet
  // must also come back with 200 while they wait.
  RunningFrontEnd web(silent.GetPort(), std::chrono::seconds(60), std::chrono::seconds(1));
  std::vector<std::future<int>> statuses;
  for (int request = 0; request < 24; ++request) {
    statuses.push_back(std::async(std::launch::async, [&web, request] {
      const httplib::Result result = web.Get(request % 2 == 0 ? "/api/stations" : "/api/journeys?from=A&to=B");
      return result ? result->status : 0;
    }));
  }
  const httplib::Result style = web.Get("/static/page.css");
  for (auto& status : statuses) EXPECT_EQ(status.get(), 502);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->status, 200);
  // One fetch of the station list for all of them.
  EXPECT_EQ(silent.GetRequestHeads().size(), 1u);
}

// The server's answers as a stand-in gives them: the station list, and to a
// search whatever the test sets.
class JsonApiOddServerTest : public ::testing::Test {
 protected:
  // The station list is fetched first; with the default 60 s max age it stays cached, so each test
  // varies only the search answer.
  void SetUp() override { ASSERT_EQ(web_.Get("/api/stations")->status, 200); }
  // CRLF line ends and indentation follow the server's document; two stations are enough for a
  // search between them.
  static constexpr const char* kStations =
      "<SeznamStanic>\r\n  <Stanice>Beroun</Stanice>\r\n  <Stanice>Zdice</Stanice>\r\n</SeznamStanic>";
  static FakeServer::Answer SearchAnswer(const std::string& document) {
    // Answers go by request path, so the station list keeps working after the search answer is
    // replaced.
    return AnswerByPath({{"/SeznamStanic", kStations}, {"/NajdiSpojeni", document}});
  }

  FakeServer upstream_{AnswerByPath({{"/SeznamStanic", kStations}})};
  RunningFrontEnd web_{upstream_.GetPort()};
};

TEST_F(JsonApiOddServerTest, TheServersErrorTextsInProperCzech) {
  const struct {
    const char* document;
    int status;
    const char8_t* error;
  } kCases[] = {
      {"<Chyba>Parametr kam \"&lt;b&gt;Zdice&lt;/b&gt;\" neodpovida zadne stanici!</Chyba>", 400,
       u8"Cílová stanice „<b>Zdice</b>“ v jízdním řádu není."},
      {"<Chyba>Radek pozadavku je prilis dlouhy!</Chyba>", 400,
       u8"Požadavek je pro server jízdních řádů příliš dlouhý."},
      {"<Chyba>Neco noveho!</Chyba>", 502, u8"Server jízdních řádů hledání odmítl. Zkuste to prosím za chvíli znovu."},
  };
  // An unknown destination names the station with its entities decoded, &lt;b&gt; becoming <b> in
  // the JSON string. An over-long request stays 400, and a text the front end does not know
  // becomes 502.
  for (const auto& c : kCases) {
    upstream_.SetAnswer(SearchAnswer(c.document));
    const httplib::Result result = web_.Get("/api/journeys?from=Beroun&to=Zdice");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status) << c.document;
    EXPECT_EQ(Body(result), json({{"error", Utf8(c.error)}})) << c.document;
  }
}

TEST_F(JsonApiOddServerTest, AnAnswerTooLargeIsNotRead) {
  // kLargestAnswer spaces plus the tags exceed the limit by the tags' length, so the front end
  // stops reading and answers 502.
  upstream_.SetAnswer(SearchAnswer("<Spojeni>" + std::string(kLargestAnswer, ' ') + "</Spojeni>"));
  const httplib::Result result = web_.Get("/api/journeys?from=Beroun&to=Zdice");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 502);
  EXPECT_EQ(Body(result),
            json({{"error", Utf8(u8"Serveru jízdních řádů teď nerozumíme. Zkuste to prosím za chvíli znovu.")}}));
}

TEST(JsonApiRestartTest, TheStationListIsFetchedAgainAfterTheServerRestarts) {
  // The second timetable: the sample's stations and one more.
  std::string pattern = (std::filesystem::temp_directory_path() / "trasomat-web-timetable-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and creates the directory, so it needs the writable
  // buffer from data().
  const std::filesystem::path directory = mkdtemp(pattern.data());
  const std::filesystem::path extended = directory / "extended.xml";
  std::filesystem::copy_file(SampleTimetable(), extended);
  // One more line in the server's format adds a single station whose name is in Windows-1250
  // bytes, so the count becomes 24.
  std::ofstream(extended, std::ios::app | std::ios::binary)
      << "<Linka cislo=\"Bus 1\">\r\n<Stanice odjezd=\"8:00\">Beroun</Stanice>\r\n"
         "<Stanice prijezd=\"8:30\">Tet\xEDn</Stanice>\r\n</Linka>\r\n";  // "Tetín" in Windows-1250

  // An optional lets the server be destroyed and rebuilt on the same port while the front end
  // keeps its address.
  std::optional<TrasomatServer> server(std::in_place, SampleTimetable());
  const int port = server->GetPort();
  // A one-hour max age means the later fetch of 24 stations cannot come from the list growing old.
  RunningFrontEnd web(port, std::chrono::hours(1));
  EXPECT_EQ(Body(web.Get("/api/stations")).size(), 23u);

  // A search meets the server gone; it comes back with the other timetable.
  server.reset();
  // The search fails with 502 while nothing listens; afterwards the list is fetched anew although
  // it is well under an hour old.
  EXPECT_EQ(web.Get("/api/journeys?from=Beroun&to=Zdice")->status, 502);
  server.emplace(extended.string(), port);
  EXPECT_EQ(Body(web.Get("/api/stations")).size(), 24u);
  // "tetin" finds Tetín only if the Windows-1250 name was decoded to UTF-8 and matched without
  // diacritics.
  EXPECT_EQ(Body(web.Get("/api/stations?q=tetin")), json::array({Utf8(u8"Tetín")}));
  server.reset();
  std::filesystem::remove_all(directory);
}

TEST(JsonApiRestartTest, AnOldListIsFetchedAgain) {
  TrasomatServer server(SampleTimetable());
  // A max age of zero makes the list old at once, and both fetches must still return 23 stations.
  RunningFrontEnd web(server.GetPort(), std::chrono::seconds(0));
  EXPECT_EQ(Body(web.Get("/api/stations")).size(), 23u);
  EXPECT_EQ(Body(web.Get("/api/stations")).size(), 23u);
}

}  // namespace

}  // namespace trasomat::web

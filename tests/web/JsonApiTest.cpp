// The JSON API through the front end's HTTP service, in front of a real
// Trasomat on the sample timetable.

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "JsonApi.h"
#include "TrasomatServer.h"
#include "WebServer.h"

namespace {

using nlohmann::json;

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

constexpr std::chrono::seconds kTimeout{5};

// trasomat-web in this process, on a loopback port of its own.
class RunningFrontEnd {
 public:
  explicit RunningFrontEnd(int upstreamPort, std::chrono::seconds stationsMaxAge = std::chrono::seconds(60))
      : upstream_("127.0.0.1", upstreamPort, kTimeout), stations_(upstream_, stationsMaxAge) {
    port_ = server_.Bind("127.0.0.1", 0);
    thread_ = std::thread([this] { server_.Run(); });
  }
  ~RunningFrontEnd() {
    server_.Stop();
    thread_.join();
  }

  httplib::Result Get(const std::string& target) {
    httplib::Client client("127.0.0.1", port_);
    client.set_url_encode(false);  // the targets are written as a browser sends them
    client.set_read_timeout(std::chrono::seconds(10));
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

json Body(const httplib::Result& result) { return json::parse(result->body); }

class JsonApiTest : public ::testing::Test {
 protected:
  TrasomatServer server_{SampleTimetable()};
  RunningFrontEnd web_{server_.Port()};
};

TEST_F(JsonApiTest, StationsInTheServersOrder) {
  const httplib::Result result = web_.Get("/api/stations");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=utf-8");
  const json stations = Body(result);
  ASSERT_EQ(stations.size(), 23u);
  EXPECT_EQ(stations.front(), "Beroun");
  EXPECT_EQ(stations[4], Utf8(u8"Hořovice"));
  EXPECT_EQ(stations.back(), Utf8(u8"Řevnice"));
}

TEST_F(JsonApiTest, StationsMatchingWhatWasTyped) {
  EXPECT_EQ(Body(web_.Get("/api/stations?q=horovice")), json::array({Utf8(u8"Hořovice")}));
  EXPECT_EQ(Body(web_.Get("/api/stations?q=PRAHA&limit=2")), json::array({"Praha hl.n.", Utf8(u8"Praha-Radotín")}));
  EXPECT_EQ(Body(web_.Get("/api/stations?q=%C5%99evn")), json::array({Utf8(u8"Řevnice")}));
  const httplib::Result refused = web_.Get("/api/stations?q=p&limit=0");
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(Body(refused), json({{"error", Utf8(u8"Počet návrhů (limit) musí být celé číslo od 1 do 50.")}}));
}

TEST_F(JsonApiTest, JourneysWithRidesStopsAndNotes) {
  const httplib::Result result =
      web_.Get("/api/journeys?from=Ho%C5%99ovice&to=Praha+hl.n.&time=7:00&changes=0&count=1");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  const json expected = json::parse(Utf8(u8R"({"journeys": [{
    "departure": "07:33", "arrival": "08:51", "changes": 0, "minutes": 78,
    "rides": [{"line": "Os 7403", "stops": [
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
      "notes": ["Jede v pracovní dny.", "Na vlak Ex 353 v Berouně vyčká."]}]}]})"));
  EXPECT_EQ(Body(result), expected);
}

TEST_F(JsonApiTest, ErrorsCarryTheServersMessageInUtf8) {
  const struct {
    const char* target;
    int status;
    const char8_t* error;
  } kCases[] = {
      {"/api/journeys?from=Nikde&to=Beroun", 400, u8"Parametr odkud \"Nikde\" neodpovida zadne stanici!"},
      {"/api/journeys?from=Beroun&to=P%C5%99%C3%ADbram+", 400, nullptr},  // trimmed: found
      {"/api/journeys?from=Beroun&to=horovice", 400, u8"Parametr kam \"horovice\" neodpovida zadne stanici!"},
      {"/api/journeys?from=Beroun&to=Zdice&via=Kr%C3%A1l", 400, u8"Parametr pres \"Král\" neodpovida zadne stanici!"},
      {"/api/journeys?to=Beroun", 400, u8"Zadejte stanici, odkud chcete jet."},
      {"/api/journeys?from=Beroun&to=Zdice&time=noon", 400, u8"Čas odjezdu zadejte jako H:MM, například 7:05."},
      {"/api/journeys?from=Beroun&to=Beroun", 400, u8"Počáteční a cílová stanice nesmí být shodná."},
      {"/api/journeys?from=Praha+%F0%9F%9A%86&to=Beroun", 400, u8"Stanice „Praha 🚆“ v jízdním řádu není."},
      {"/api/journeys?from=A%26odjezd%3D1%3A00&to=Beroun", 400,
       u8"Název stanice „A&odjezd=1:00“ obsahuje znak, který server jízdních řádů nepřenese."},
      {"/api/journeys?from=Ho%F8ovice&to=Beroun", 400, u8"Požadavek není v kódování UTF-8."},
      {"/api/nothing", 404, u8"Taková adresa v API není."},
  };
  for (const auto& c : kCases) {
    const httplib::Result result = web_.Get(c.target);
    ASSERT_TRUE(result) << c.target;
    if (!c.error) {
      EXPECT_EQ(result->status, 200) << c.target << result->body;
      continue;
    }
    EXPECT_EQ(result->status, c.status) << c.target;
    EXPECT_EQ(Body(result), json({{"error", Utf8(c.error)}})) << c.target;
  }
}

TEST(JsonApiWithoutServerTest, AnUnreachableServerIs502) {
  RunningFrontEnd web(UnusedLoopbackPort());
  for (const char* target : {"/api/stations", "/api/journeys?from=A&to=B"}) {
    const httplib::Result result = web.Get(target);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 502);
    EXPECT_EQ(Body(result), json({{"error", Utf8(u8"Server jízdních řádů teď neodpovídá. Zkuste to prosím za chvíli znovu.")}}));
  }
}

TEST(JsonApiRestartTest, TheStationListIsFetchedAgainAfterTheServerRestarts) {
  // The second timetable: the sample's stations and one more.
  std::string pattern = (std::filesystem::temp_directory_path() / "trasomat-web-timetable-XXXXXX").string();
  const std::filesystem::path directory = mkdtemp(pattern.data());
  const std::filesystem::path extended = directory / "extended.xml";
  std::filesystem::copy_file(SampleTimetable(), extended);
  std::ofstream(extended, std::ios::app | std::ios::binary)
      << "<Linka cislo=\"Bus 1\">\r\n<Stanice odjezd=\"8:00\">Beroun</Stanice>\r\n"
         "<Stanice prijezd=\"8:30\">Tet\xEDn</Stanice>\r\n</Linka>\r\n";  // "Tetín" in Windows-1250

  std::optional<TrasomatServer> server(std::in_place, SampleTimetable());
  const int port = server->Port();
  RunningFrontEnd web(port, std::chrono::hours(1));
  EXPECT_EQ(Body(web.Get("/api/stations")).size(), 23u);

  // A search meets the server gone; it comes back with the other timetable.
  server.reset();
  EXPECT_EQ(web.Get("/api/journeys?from=Beroun&to=Zdice")->status, 502);
  server.emplace(extended.string(), port);
  EXPECT_EQ(Body(web.Get("/api/stations")).size(), 24u);
  EXPECT_EQ(Body(web.Get("/api/stations?q=tetin")), json::array({Utf8(u8"Tetín")}));
  server.reset();
  std::filesystem::remove_all(directory);
}

TEST(JsonApiRestartTest, AnOldListIsFetchedAgain) {
  TrasomatServer server(SampleTimetable());
  RunningFrontEnd web(server.Port(), std::chrono::seconds(0));
  EXPECT_EQ(Body(web.Get("/api/stations")).size(), 23u);
  EXPECT_EQ(Body(web.Get("/api/stations")).size(), 23u);
}

}  // namespace

/*
 * Tests the search page against a TrasomatServer that serves the sample timetable on loopback.
 * Each test builds an UpstreamClient, StationCache and JourneyPlanner against that server.
 * BuildSearchPage then turns query parameters into a PageModel at a fixed current minute. Checks
 * read the model's fields, journeys, choices and failure, and PageStatus. They also read the HTML
 * from RenderPage, mostly as visible text. A last test points the client at an unused port to see
 * how a silent server is reported.
 */
#include "SearchPage.h"

#include <gtest/gtest.h>

#include <regex>

#include "LoopbackClient.h"
#include "TrasomatServer.h"
#include "Utf8Literal.h"

namespace trasomat::web {

namespace {

constexpr std::chrono::seconds kTimeout{5};

// The page's text without tags and with blanks collapsed, as a reader meets it.
std::string VisibleText(const std::string& html) {
  // Each tag becomes a space, not nothing, so words from neighbouring elements stay apart. The
  // next step folds these spaces and the page's own line breaks into single spaces, the form the
  // expected phrases are written in.
  std::string text = std::regex_replace(html, std::regex("<[^>]*>"), " ");
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  return text;
}

class SearchPageTest : public ::testing::Test {
 protected:
  // One server serves the whole suite. The members below read server_ when each fixture is built,
  // which works because SetUpTestSuite runs before any test of the suite.
  static void SetUpTestSuite() { server_ = new TrasomatServer(SampleTimetable()); }
  static void TearDownTestSuite() { delete server_; }

  PageModel Page(const QueryParameters& parameters) { return BuildSearchPage(planner_, parameters, kNow); }

  // 7:05 in minutes, 425, the time the empty form offers.
  static constexpr int kNow = 7 * 60 + 5;

  static TrasomatServer* server_;
  // Members are initialised in declaration order, and stations_ and planner_ are built from
  // upstream_, so it has to stay first.
  UpstreamClient upstream_{"127.0.0.1", server_->GetPort(), kTimeout};
  // Each test gets its own cache, so no station list carries over from one test to the next.
  StationCache stations_{upstream_, std::chrono::seconds(60)};
  JourneyPlanner planner_{upstream_, stations_};
};
TrasomatServer* SearchPageTest::server_ = nullptr;

TEST_F(SearchPageTest, TheEmptyFormOffersNowAndTheDefaults) {
  const PageModel page = Page({});
  // With no parameters no search runs: the form shows kNow and the defaults as text, there are no
  // journeys, and the status is 200.
  EXPECT_EQ(page.fields.time, "7:05");
  EXPECT_EQ(page.fields.changes, "4");
  EXPECT_EQ(page.fields.count, "5");
  EXPECT_FALSE(page.journeys);
  EXPECT_EQ(PageStatus(page), 200);
}

TEST_F(SearchPageTest, TypedNamesFindTheirStationsAndTheJourneys) {
  // Lower-case names without diacritics or dots still find their stations, and the form then shows
  // the stations' proper names.
  const PageModel page =
      Page({{"from", "horovice"}, {"to", "praha hl n"}, {"time", "7:00"}, {"changes", "0"}, {"count", "2"}});
  ASSERT_FALSE(page.failure) << page.failure->message;
  EXPECT_EQ(page.fields.from, Utf8(u8"Hořovice"));
  EXPECT_EQ(page.fields.to, "Praha hl.n.");
  ASSERT_TRUE(page.journeys);
  ASSERT_EQ(page.journeys->size(), 2u);
  EXPECT_EQ(PageStatus(page), 200);

  const std::string text = VisibleText(RenderPage(page));
  EXPECT_NE(text.find(Utf8(u8"Hořovice → Praha hl.n. Odjezd od 7:00")), std::string::npos) << text;
  EXPECT_NE(text.find(Utf8(u8"Odjezd 7:33 → příjezd 8:51 1 h 18 min · bez přestupu")), std::string::npos) << text;
  EXPECT_NE(text.find(Utf8(u8"Os 7403 7:33 Hořovice 8:51 Praha hl.n. 9 zastávek a poznámky")), std::string::npos)
      << text;
  EXPECT_NE(text.find(Utf8(u8"8:09 Karlštejn")), std::string::npos) << text;
  EXPECT_NE(text.find(Utf8(u8"Na vlak Ex 353 v Berouně vyčká.")), std::string::npos) << text;
}

TEST_F(SearchPageTest, AChangeWithItsWaitAndTheNextDayMarked) {
  // Both times lead to the same first journey, at 6:56 the day after.
  for (const char* time : {"23:00", "24:00"}) {
    const PageModel page = Page(
        {{"from", Utf8(u8"Hořovice")}, {"to", Utf8(u8"Příbram")}, {"time", time}, {"changes", "2"}, {"count", "1"}});
    ASSERT_TRUE(page.journeys) << (page.failure ? page.failure->message : "");
    ASSERT_EQ(page.journeys->size(), 1u);
    const std::string text = VisibleText(RenderPage(page));
    // 24:00 is the end of the day asked, as typed; the journeys after it
    // leave the next day.
    EXPECT_EQ(page.fields.time, time);
    EXPECT_NE(text.find(std::string("Odjezd od ") + time), std::string::npos) << text;
    EXPECT_NE(text.find(Utf8(u8"Odjezd 6:56 → příjezd 7:45 následující den 49 min · 1 přestup")), std::string::npos)
        << text;
    EXPECT_NE(text.find(Utf8(u8"R 751 6:56 Hořovice 7:03 Zdice poznámky")), std::string::npos) << text;
    // The change names the station and the wait between 7:03 and 7:10.
    EXPECT_NE(text.find(Utf8(u8"přestup Zdice, 7 min Os 7901 7:10 Zdice 7:45 Příbram")), std::string::npos) << text;
  }
}

TEST_F(SearchPageTest, TheJourneysBeforeATime) {
  const PageModel page =
      Page({{"from", "horovice"}, {"to", "praha hl.n."}, {"time", "7:33"}, {"earlier", "1"}, {"count", "2"}});
  ASSERT_TRUE(page.journeys) << (page.failure ? page.failure->message : "");
  const std::string text = VisibleText(RenderPage(page));
  EXPECT_NE(text.find(Utf8(u8"Odjezd před 7:33")), std::string::npos) << text;
  EXPECT_NE(text.find(Utf8(u8"Odjezd 5:25 → příjezd 6:38")), std::string::npos) << text;
  EXPECT_NE(text.find(Utf8(u8"Odjezd 6:56 → příjezd 7:48")), std::string::npos) << text;
}

TEST_F(SearchPageTest, AnAmbiguousNameOffersTheStationsItCouldMean) {
  // "praha" fits three stations, so the page offers them for the to field, with status 400,
  // instead of journeys. The typed value stays in the input, marked invalid.
  const PageModel page = Page({{"from", "horovice"}, {"to", "praha"}, {"time", "6:00"}});
  EXPECT_EQ(PageStatus(page), 400);
  ASSERT_EQ(page.choices.size(), 1u);
  EXPECT_EQ(page.choices[0].field, "to");
  EXPECT_EQ(page.choices[0].candidates,
            (std::vector<std::string>{"Praha hl.n.", Utf8(u8"Praha-Radotín"), Utf8(u8"Praha-Smíchov")}));
  const std::string html = RenderPage(page);
  // Each choice links to the same search with the station filled in and every field written out,
  // the defaults included. The link keeps &amp; as HTML escaping and %3A for the colon, and ends
  // at the results anchor.
  EXPECT_NE(
      html.find(
          "<a href=\"?from=horovice&amp;to=Praha+hl.n.&amp;via=&amp;time=6%3A00&amp;changes=4&amp;count=5#vysledky\">"
          "Praha hl.n.</a>"),
      std::string::npos)
      << html;
  EXPECT_NE(html.find("id=\"to\" name=\"to\" type=\"text\" value=\"praha\""), std::string::npos);
  EXPECT_NE(html.find("aria-invalid=\"true\""), std::string::npos);
}

TEST_F(SearchPageTest, TheServersMessagesReachThePage) {
  const struct {
    QueryParameters parameters;
    int status;
    const char8_t* message;
  } kCases[] = {
      {{{"from", "Brno"}, {"to", "Beroun"}}, 400, nullptr},
      {{{"from", "Beroun"}, {"to", "beroun"}}, 400, u8"Počáteční a cílová stanice nesmí být shodná."},
      {{{"from", "Beroun"}, {"to", "Zdice"}, {"time", "25:00"}},
       400,
       u8"Čas odjezdu zadejte například jako 7:05 nebo 705."},
  };
  for (const auto& c : kCases) {
    const PageModel page = Page(c.parameters);
    EXPECT_EQ(PageStatus(page), c.status);
    if (c.message) {
      ASSERT_TRUE(page.failure);
      EXPECT_EQ(page.failure->message, Utf8(c.message));
    } else {
      ASSERT_EQ(page.choices.size(), 1u);
      EXPECT_TRUE(page.choices[0].candidates.empty());
      EXPECT_NE(VisibleText(RenderPage(page)).find(Utf8(u8"Odkud: „Brno“ – takovou stanici v jízdním řádu nemáme.")),
                std::string::npos);
    }
  }
}

// The fields the message above the form is about, outlined.
std::vector<std::string> FieldsToCorrect(const std::string& html) {
  std::vector<std::string> fields;
  // Captures the id of each input marked invalid, in page order. It relies on id being the input's
  // first attribute.
  const std::regex invalid("<input id=\"([a-z]+)\"[^>]* aria-invalid=\"true\"");
  for (auto match = std::sregex_iterator(html.begin(), html.end(), invalid); match != std::sregex_iterator(); ++match) {
    fields.push_back((*match)[1]);
  }
  return fields;
}

TEST_F(SearchPageTest, TheFieldToCorrectIsOutlined) {
  // One character over the limit.
  const std::string tooLong(kLongestName + 1, 'a');
  const struct {
    QueryParameters parameters;
    std::vector<std::string> outlined;
  } kCases[] = {
      {{{"from", "Brno"}, {"to", "Beroun"}}, {"from"}},
      {{{"from", "Beroun"}, {"to", "praha"}}, {"to"}},
      {{{"from", tooLong}, {"to", "Beroun"}}, {"from"}},
      {{{"from", "Beroun"}, {"to", "Zdice"}, {"via", tooLong}}, {"via"}},
      {{{"from", "Beroun"}, {"to", ""}}, {"to"}},
      {{{"from", "Beroun"}, {"to", "Zdice"}, {"time", "25:00"}}, {"time"}},
      {{{"from", "Beroun"}, {"to", "Zdice"}, {"count", "99"}}, {"count"}},
      {{{"from", "Beroun"}, {"to", "Zdice"}}, {}},
  };
  for (const auto& c : kCases) {
    // The first parameter's value only labels a failing case.
    EXPECT_EQ(FieldsToCorrect(RenderPage(Page(c.parameters))), c.outlined) << c.parameters.begin()->second;
  }
}

TEST(SearchPageWithoutServerTest, SaysThatTheServerDoesNotAnswer) {
  // Nothing listens on this port, so the connection fails. That is reported as 502 with a message
  // to try again later, in an element with role alert.
  const UpstreamClient upstream("127.0.0.1", UnusedLoopbackPort(), kTimeout);
  StationCache stations(upstream, std::chrono::seconds(60));
  JourneyPlanner planner(upstream, stations);
  const PageModel page = BuildSearchPage(planner, {{"from", "Beroun"}, {"to", "Zdice"}}, 425);
  EXPECT_EQ(PageStatus(page), 502);
  ASSERT_TRUE(page.failure);
  EXPECT_EQ(page.failure->message, Utf8(u8"Server jízdních řádů teď neodpovídá. Zkuste to prosím za chvíli znovu."));
  EXPECT_NE(RenderPage(page).find("role=\"alert\""), std::string::npos);
}

}  // namespace

}  // namespace trasomat::web

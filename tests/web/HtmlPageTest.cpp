/*
 * Checks the HTML page rendered from a PageModel. It covers a head fit for Czech UTF-8 on phones,
 * one label per input and a GET form, and escaping of every text from the server. It also checks
 * the compact ride summaries with their details, the marks on journeys of another day, and the
 * Czech plural and duration helpers. All collects the first capture group of each regex match in
 * page order, so tests compare lists of ids or texts rather than whole pages.
 */
#include "HtmlPage.h"

#include <gtest/gtest.h>

#include "JourneyHtml.h"

#include <regex>

#include "Utf8Literal.h"

namespace trasomat::web {

namespace {

// The pattern must hold a capture group; group 1 of each match is returned in order, and an empty
// vector when nothing matches.
std::vector<std::string> All(const std::string& html, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex expression(pattern);
  for (auto match = std::sregex_iterator(html.begin(), html.end(), expression); match != std::sregex_iterator();
       ++match) {
    found.push_back((*match)[1]);
  }
  return found;
}

TEST(HtmlPageTest, IsCzechUtf8AndFitsPhones) {
  const std::string html = RenderPage({});
  EXPECT_EQ(html.substr(0, 33), "<!DOCTYPE html>\n<html lang=\"cs\">\n");
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"), std::string::npos);
}

TEST(HtmlPageTest, EveryFieldHasItsLabel) {
  const std::string html = RenderPage({});
  const std::vector<std::string> inputs = All(html, "<input id=\"([a-z]+)\"");
  EXPECT_EQ(inputs, (std::vector<std::string>{"from", "to", "via", "time", "changes", "count"}));
  // Label targets must equal the input ids in the same order, so a field added without its label,
  // or labels reordered, fails here.
  EXPECT_EQ(All(html, "<label for=\"([a-z]+)\""), inputs);
  // A plain form: it sends itself to this page, fields by name.
  EXPECT_NE(html.find("<form class=\"search\" action=\"#vysledky\" method=\"get\""), std::string::npos);
  // The name attributes must match the ids as well, since the form sends fields by name.
  EXPECT_EQ(All(html, "<input[^>]* name=\"([a-z]+)\""), inputs);
}

TEST(HtmlPageTest, TextFromTheServerIsEscaped) {
  PageModel page;
  page.fields.from = "<script>alert(1)</script>";
  page.fields.to = "A \"&\" B";
  // The line, the stop names and the note each carry markup or an ampersand, so every path from
  // the server's text into the page is checked for escaping.
  Ride ride{"<b>1</b>", {{"C&D", std::nullopt, "07:00"}, {"<i>E</i>", "07:05", std::nullopt}}, {"x < y"}};
  page.journeys = std::vector<TimedJourney>{PlaceJourney({{ride}}, 0)};
  page.failure = Failure{400, "<Chyba>"};
  const std::string html = RenderPage(page);
  EXPECT_EQ(html.find("<script>alert"), std::string::npos);
  EXPECT_EQ(html.find("<b>1"), std::string::npos);
  EXPECT_EQ(html.find("<i>E"), std::string::npos);
  EXPECT_EQ(html.find("<Chyba>"), std::string::npos);
  // Form values stay escaped inside the attribute, with double quotes written as &quot;.
  EXPECT_NE(html.find("value=\"&lt;script&gt;alert(1)&lt;/script&gt;\""), std::string::npos);
  EXPECT_NE(html.find("value=\"A &quot;&amp;&quot; B\""), std::string::npos);
  EXPECT_NE(html.find("<li>x &lt; y</li>"), std::string::npos);
}

TEST(HtmlPageTest, NoJourneyIsSaidInWords) {
  PageModel page;
  page.fields.from = "A";
  page.fields.to = "B";
  // A list that is present but empty yields the not-found sentence and no link to later journeys.
  page.journeys = std::vector<TimedJourney>{};
  const std::string html = RenderPage(page);
  EXPECT_NE(html.find(Utf8(u8"Spojení nebylo nalezeno.")), std::string::npos);
  EXPECT_EQ(html.find(Utf8(u8"Pozdější spojení")), std::string::npos);
}

// A ride as the server writes it: "A 07:33" is a stop with its departure,
// "07:40 B 07:41" one with arrival and departure, "07:53 C" one with its
// arrival.
Ride MakeRide(std::string line, std::vector<Stop> stops, std::vector<std::string> notes = {}) {
  return {std::move(line), std::move(stops), std::move(notes)};
}

TEST(HtmlPageTest, AJourneyIsCompactAndOpensWithATap) {
  PageModel page;
  page.fields.from = "A";
  page.fields.to = "D";
  page.fields.time = "7:00";
  page.time = 420;
  // Worked numbers: the first ride leaves A at 7:33 and the second reaches D at 8:28, which makes
  // 55 min. At C the first ride arrives 7:53 and the second leaves 7:58, a change of 5 min. The
  // first ride's 08:00 departure at C plays no part. B, the one stop between, plus the note gives
  // the summary's "1 zastávka a poznámky", and B is listed with its departure 7:41.
  const Journey journey{
      {MakeRide("Os 1", {{"A", "07:32", "07:33"}, {"B", "07:40", "07:41"}, {"C", "07:53", "08:00"}}, {"Jede denně."}),
       MakeRide("R 2", {{"C", "07:56", "07:58"}, {"D", "08:28", std::nullopt}})}};
  page.journeys = std::vector<TimedJourney>{PlaceJourney(journey, 420)};
  const std::string html = RenderPage(page);
  const std::vector<std::string> summaries = All(html, "<summary class=\"ride-head\">(.*?)</summary>");
  ASSERT_EQ(summaries.size(), 1u) << html;
  // The far ends of a ride show the times that matter: when it leaves and when it arrives.
  EXPECT_EQ(summaries[0],
            "<span class=\"line\">Os 1</span><span class=\"leg\"><span class=\"stop\"><span "
            "class=\"time\">7:33</span> A</span><span class=\"stop\"><span class=\"time\">7:53</span> "
            "C</span></span><span class=\"more\">" +
                Utf8(u8"1 zastávka a poznámky") + "</span>");
  EXPECT_NE(html.find(Utf8(u8"<li class=\"change\">přestup C, 5 min</li>")), std::string::npos) << html;
  // A ride with nothing more to show does not open.
  EXPECT_NE(html.find("<div class=\"ride-head\"><span class=\"line\">R 2</span>"), std::string::npos) << html;
  EXPECT_NE(html.find("<ol class=\"stops\" aria-label=\"" + Utf8(u8"Zastávky mezi nástupem a výstupem") +
                      "\">\n<li><span class=\"time\">7:41</span> B</li>\n</ol>"),
            std::string::npos);
  // 55 min runs from 7:33 to 8:28; one change takes the singular form.
  EXPECT_NE(html.find(Utf8(u8"<p class=\"facts\">55 min · 1 přestup</p>")), std::string::npos);
  // Earlier and later journeys of the same search.
  EXPECT_NE(html.find(Utf8(
                u8"href=\"?from=A&amp;to=D&amp;via=&amp;time=7%3A33&amp;changes=&amp;count=&amp;earlier=1#vysledky\">"
                "Dřívější spojení</a>")),
            std::string::npos);
  // Both links repeat the fields as typed. The earlier link anchors at the first departure 7:33
  // with earlier=1, and the later one at 7:34, one minute after. The colon is sent as %3A, and
  // each ampersand is written &amp; inside the attribute.
  EXPECT_NE(html.find(Utf8(u8"href=\"?from=A&amp;to=D&amp;via=&amp;time=7%3A34&amp;changes=&amp;count=#vysledky\">"
                           "Pozdější spojení</a>")),
            std::string::npos);
}

TEST(HtmlPageTest, JourneysOfAnotherDayAreMarked) {
  const struct {
    int earliest;
    const char8_t* mark;
  } kCases[] = {{1380, u8"následující den"}, {1440, u8"následující den"}, {-1200, u8"předchozí den"}, {0, nullptr}};
  // The ride leaves at 6:00. Placed from 1380 (23:00) or 1440, it falls on the next day. From
  // -1200 (4:00 of the day before) it lands at -1080, on the day before. From 0 it stays on the
  // asked day, with no mark.
  for (const auto& c : kCases) {
    PageModel page;
    page.journeys = std::vector<TimedJourney>{
        PlaceJourney({{MakeRide("1", {{"A", std::nullopt, "06:00"}, {"B", "06:30", std::nullopt}})}}, c.earliest)};
    const std::vector<std::string> marks = All(RenderPage(page), "<span class=\"day\">([^<]*)</span>");
    EXPECT_EQ(marks, c.mark ? std::vector<std::string>{Utf8(c.mark)} : std::vector<std::string>{}) << c.earliest;
  }
}

TEST(HtmlPageTest, InputsAreLimitedAndTimesTypedOnAnyKeypad) {
  const std::string html = RenderPage({});
  EXPECT_EQ(All(html, "<input id=\"(from|to|via)\"[^>]* maxlength=\"200\""),
            (std::vector<std::string>{"from", "to", "via"}));
  // A text field with inputmode decimal accepts any characters while phones show a numeric keypad
  // with a separator, matching the forms TypedTime reads.
  EXPECT_NE(html.find("<input id=\"time\" name=\"time\" type=\"text\" inputmode=\"decimal\""), std::string::npos);
}

TEST(JourneyHtmlTest, CzechCountsAndDurations) {
  const struct {
    int count;
    const char8_t* text;
  } kCounts[] = {
      {1, u8"1 přestup"}, {2, u8"2 přestupy"}, {4, u8"4 přestupy"}, {5, u8"5 přestupů"}, {10, u8"10 přestupů"}};
  // As these counts show, 1 takes the first form, 2 to 4 the second, and 5 and above the third.
  for (const auto& c : kCounts) {
    EXPECT_EQ(CzechCount(c.count, "přestup", "přestupy", "přestupů"), Utf8(c.text));
  }
  const struct {
    int minutes;
    const char* text;
  } kDurations[] = {{0, "0 min"}, {45, "45 min"}, {60, "1 h"}, {78, "1 h 18 min"}, {1500, "25 h"}};
  // A zero part is left out, so 60 is "1 h", yet 0 stays "0 min"; hours are not folded into days,
  // so 1500 is "25 h".
  for (const auto& c : kDurations) EXPECT_EQ(FormatDuration(c.minutes), c.text);
}

}  // namespace

}  // namespace trasomat::web

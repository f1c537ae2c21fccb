#include "HtmlPage.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::vector<std::string> All(const std::string& html, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex expression(pattern);
  for (auto match = std::sregex_iterator(html.begin(), html.end(), expression); match != std::sregex_iterator(); ++match) {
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
  EXPECT_EQ(All(html, "<label for=\"([a-z]+)\""), inputs);
  // A plain form: it sends itself to this page, fields by name.
  EXPECT_NE(html.find("<form class=\"search\" action=\"#vysledky\" method=\"get\""), std::string::npos);
  EXPECT_EQ(All(html, "<input[^>]* name=\"([a-z]+)\""), inputs);
}

TEST(HtmlPageTest, TextFromTheServerIsEscaped) {
  PageModel page;
  page.fields.from = "<script>alert(1)</script>";
  page.fields.to = "A \"&\" B";
  Ride ride{"<b>1</b>", {{"C&D", "07:00", std::nullopt}, {"<i>E</i>", std::nullopt, "07:05"}}, {"x < y"}};
  page.journeys = std::vector<Journey>{{{ride}}};
  page.failure = Failure{400, "<Chyba>"};
  const std::string html = RenderPage(page);
  EXPECT_EQ(html.find("<script>alert"), std::string::npos);
  EXPECT_EQ(html.find("<b>1"), std::string::npos);
  EXPECT_EQ(html.find("<i>E"), std::string::npos);
  EXPECT_EQ(html.find("<Chyba>"), std::string::npos);
  EXPECT_NE(html.find("value=\"&lt;script&gt;alert(1)&lt;/script&gt;\""), std::string::npos);
  EXPECT_NE(html.find("value=\"A &quot;&amp;&quot; B\""), std::string::npos);
  EXPECT_NE(html.find("<li>x &lt; y</li>"), std::string::npos);
}

TEST(HtmlPageTest, NoJourneyIsSaidInWords) {
  PageModel page;
  page.fields.from = "A";
  page.fields.to = "B";
  page.journeys = std::vector<Journey>{};
  EXPECT_NE(RenderPage(page).find(Utf8(u8"Spojení nebylo nalezeno.")), std::string::npos);
}

TEST(HtmlPageTest, CzechCountsAndDurations) {
  const struct {
    int count;
    const char8_t* text;
  } kCounts[] = {{1, u8"1 přestup"}, {2, u8"2 přestupy"}, {4, u8"4 přestupy"}, {5, u8"5 přestupů"}, {10, u8"10 přestupů"}};
  for (const auto& c : kCounts) {
    EXPECT_EQ(CzechCount(c.count, "přestup", "přestupy", "přestupů"), Utf8(c.text));
  }
  const struct {
    int minutes;
    const char* text;
  } kDurations[] = {{0, "0 min"}, {45, "45 min"}, {60, "1 h"}, {78, "1 h 18 min"}, {1500, "25 h"}};
  for (const auto& c : kDurations) EXPECT_EQ(FormatDuration(c.minutes), c.text);
}

}  // namespace

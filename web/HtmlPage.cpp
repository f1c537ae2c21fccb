/*
 * Builds the whole search page as one HTML string: RenderPage writes the head and masthead, then
 * the message, the form and the results in that order, each step appending to the same string. The
 * PageModel decides every part: a failure or open station choices make the message and mark the
 * fields they concern as invalid, pointing at the message's id; journeys, when present, make the
 * results section with links to earlier and later ones. Typed text and station names pass through
 * Escaped before they enter the markup, and links to other searches end in the results anchor.
 */
#include "HtmlPage.h"

#include "Clock.h"
#include "HtmlText.h"
#include "JourneyHtml.h"
#include "PageAssets.h"
#include "PlannerKeys.h"
#include "SearchLinks.h"

namespace trasomat::web {

namespace {

// The journeys are what a link to another search is followed for: it opens
// the page at them, as the form does, not at the top.
constexpr const char* kResults = "#vysledky";

// The page's own address with the form's fields, one station field replaced.
std::string ChoiceLink(SearchFields fields, std::string_view field, const std::string& station) {
  // `fields` is taken by value, so setting the chosen station changes only this link's copy; the
  // rest of the form goes into the link as the person left it.
  StationFieldValue(fields, field) = station;
  return SearchQuery(fields) + kResults;
}

// A field the message above the form asks to correct: a name that means no
// station or several, or a value refused.
bool IsToCorrect(const PageModel& page, std::string_view field) {
  // A failure names at most one field, and while there is one the station choices are not
  // consulted, as RenderMessage then shows the failure alone.
  if (page.failure) return page.failure->field == field;
  for (const StationChoice& choice : page.choices) {
    if (choice.field == field) return true;
  }
  return false;
}

std::string InvalidMark(const PageModel& page, std::string_view field) {
  // "message" is the id that RenderMessage gives its block, so a screen reader reads the
  // correction with the field; the marks appear only when that block is written.
  return IsToCorrect(page, field) ? " aria-invalid=\"true\" aria-describedby=\"message\"" : "";
}

void RenderStationField(std::string& html, const PageModel& page, const StationField& field) {
  const std::string name = field.name;
  // Only the via field may stay empty: it gets the hint "(nepovinné)" and no `required`, while the
  // browser will not submit the form with the other two blank.
  const bool optional = name == FormKey::kVia;
  html += "<div class=\"field station " + name + "-field\"><label for=\"" + name + "\">" + field.label;
  if (optional) html += " <span class=\"hint\">(nepovinné)</span>";
  html += "</label><input id=\"" + name + "\" name=\"" + name + "\" type=\"text\" value=\"" +
          Escaped(StationFieldValue(page.fields, name)) + "\" maxlength=\"" + std::to_string(kLongestName) +
          "\" autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\" enterkeyhint=\"search\" data-stations";
  if (!optional) html += " required";
  html += InvalidMark(page, name) + "></div>\n";
}

void RenderNumberField(std::string& html, const PageModel& page, const char* name, const char* label,
                       const std::string& value, int low, int high) {
  // The value is the field's text as it stands, not a parsed number, so a refused value such as
  // "abc" comes back for correcting, while min and max give the browser the allowed range.
  html += std::string("<div class=\"field\"><label for=\"") + name + "\">" + label + "</label><input id=\"" + name +
          "\" name=\"" + name + "\" type=\"number\" inputmode=\"numeric\" min=\"" + std::to_string(low) + "\" max=\"" +
          std::to_string(high) + "\" value=\"" + Escaped(value) + "\" enterkeyhint=\"search\"" +
          InvalidMark(page, name) + "></div>\n";
}

void RenderForm(std::string& html, const PageModel& page) {
  // The answer opens at its journeys, which on a phone lie below the form.
  html += std::string("<form class=\"search\" action=\"") + kResults +
          "\" method=\"get\" role=\"search\" aria-label=\"Vyhledání spojení\">\n";
  html += "<div class=\"stations\">\n";
  // The station fields come in the order of kStationFields, grouped apart from the time and number
  // options.
  for (const StationField& field : kStationFields) RenderStationField(html, page, field);
  html += "</div>\n<div class=\"options\">\n";
  // A phone's number pad has no colon: "705" is taken as 7:05, and a decimal
  // pad offers "." or ",".
  const std::string time = FormKey::kTime;
  // The maxlength of 5 fits the longest clock text, "23:59".
  html += "<div class=\"field\"><label for=\"" + time + "\">Odjezd</label><input id=\"" + time + "\" name=\"" + time +
          "\" type=\"text\" inputmode=\"decimal\" value=\"" + Escaped(page.fields.time) +
          "\" placeholder=\"7:05\" maxlength=\"5\" autocomplete=\"off\" enterkeyhint=\"search\"" +
          InvalidMark(page, FormKey::kTime) + "></div>\n";
  // Changes may be 0, meaning direct journeys only; the count must be at least 1.
  RenderNumberField(html, page, FormKey::kChanges, "Nejvýše přestupů", page.fields.changes, 0, kMaxChanges);
  RenderNumberField(html, page, FormKey::kCount, "Počet spojení", page.fields.count, 1, kMaxCount);
  html += "</div>\n<p class=\"actions\"><button type=\"submit\">Vyhledat spojení</button></p>\n</form>\n";
}

void RenderMessage(std::string& html, const PageModel& page) {
  // A failure replaces the whole message: open station choices are not listed beside it.
  if (page.failure) {
    html += "<div id=\"message\" class=\"message error\" role=\"alert\"><p>" + Escaped(page.failure->message) +
            "</p></div>\n";
    return;
  }
  if (page.choices.empty()) return;
  html += "<div id=\"message\" class=\"message error\" role=\"alert\">\n";
  for (const StationChoice& choice : page.choices) {
    // A name that matches nothing has no links to offer, only the sentence from DescribeChoice.
    if (choice.candidates.empty()) {
      html += "<p>" + Escaped(DescribeChoice(choice)) + "</p>\n";
      continue;
    }
    html += "<p>" + Escaped(ChoiceSubject(choice)) +
            " – může jít o více stanic. Vyberte jednu:</p>\n<ul class=\"choices\">\n";
    // Each candidate links to the same search with that one field replaced, so picking one repeats
    // the search; Escaped turns any "&" of the query into "&amp;" inside the attribute.
    for (const std::string& station : choice.candidates) {
      html += "<li><a href=\"" + Escaped(ChoiceLink(page.fields, choice.field, station)) + "\">" + Escaped(station) +
              "</a></li>\n";
    }
    html += "</ul>\n";
  }
  html += "</div>\n";
}

void RenderPaging(std::string& html, const std::string& query, const char* label) {
  html += "<p class=\"paging\"><a class=\"button secondary\" href=\"" + Escaped(query + kResults) + "\">" + label +
          "</a></p>\n";
}

void RenderResults(std::string& html, const PageModel& page) {
  // An absent list means no search was made; an empty list still draws the section, with its
  // notice that nothing was found.
  if (!page.journeys) return;
  html +=
      "<section id=\"vysledky\" class=\"results\" aria-labelledby=\"results-heading\">\n<h2 id=\"results-heading\">" +
      Escaped(page.fields.from) + " → " + Escaped(page.fields.to);
  if (!page.fields.via.empty()) html += " <span class=\"via\">přes " + Escaped(page.fields.via) + "</span>";
  // `earlier` tells whether the journeys lead up to the asked minute or start from it.
  html += "</h2>\n<p class=\"list-time\">" + std::string(page.earlier ? "Odjezd před " : "Odjezd od ") +
          FormatAskedTime(page.time) + "</p>\n";
  const std::vector<TimedJourney>& journeys = *page.journeys;
  if (journeys.empty()) {
    html +=
        "<p class=\"message\" role=\"status\">Spojení nebylo nalezeno. Zkuste jiný čas odjezdu nebo více "
        "přestupů.</p>\n";
  } else {
    // The paging links are built from the journeys shown, so they appear only when at least one
    // was found: earlier above the list, later below it, in time order.
    RenderPaging(html, EarlierQuery(page.fields, journeys), "Dřívější spojení");
    html += "<ol class=\"journeys\">\n";
    // Numbers start at 1 and give each journey's heading an id unique in the page: journey-1,
    // journey-2 and so on.
    int number = 0;
    for (const TimedJourney& journey : journeys) RenderJourney(html, journey, ++number);
    html += "</ol>\n";
    RenderPaging(html, LaterQuery(page.fields, journeys), "Pozdější spojení");
  }
  html += "</section>\n";
}

std::string Title(const PageModel& page) {
  // The title names the stations only once a search was made; they are escaped because the title
  // is markup too.
  if (!page.journeys) return "Jízdní řády – vyhledání spojení";
  return "Spojení " + Escaped(page.fields.from) + " → " + Escaped(page.fields.to) + " – Jízdní řády";
}

}  // namespace

std::string RenderPage(const PageModel& page) {
  // Each asset link carries AssetsVersion as a query, so a new version gives a new address that a
  // browser's cached copy does not answer.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      Title(page) + "</title>\n<link rel=\"icon\" href=\"static/icon.svg?v=" + AssetsVersion() +
      "\" type=\"image/svg+xml\">\n<link rel=\"stylesheet\" href=\"static/page.css?v=" + AssetsVersion() +
      "\">\n<script src=\"static/page.js?v=" + AssetsVersion() +
      "\" defer></script>\n"
      "</head>\n<body>\n<header class=\"masthead\"><div class=\"wrap\"><p class=\"brand\"><a href=\"./\">Jízdní "
      "řády</a></p></div></header>\n<main class=\"wrap\">\n<h1>Vyhledání spojení</h1>\n";
  // A message stands above the form, where it is seen first.
  RenderMessage(html, page);
  RenderForm(html, page);
  RenderResults(html, page);
  html +=
      "</main>\n<footer class=\"wrap\"><p>Pro programy: <a href=\"api/stations\">seznam stanic</a> "
      "a vyhledání spojení v JSON (<code>api/journeys</code>).</p></footer>\n</body>\n</html>\n";
  return html;
}

}  // namespace trasomat::web

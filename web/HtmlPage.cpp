#include "HtmlPage.h"

#include <array>

#include "JourneySummary.h"

namespace {

constexpr int kMinutesPerDay = 1440;

std::string Escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char character : text) {
    switch (character) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += character;
    }
  }
  return escaped;
}

// Percent-encoding of a query value, as a browser sends a form.
std::string QueryValue(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    const bool unreserved = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                            (character >= '0' && character <= '9') || std::string_view("-._~").find(character) != std::string_view::npos;
    if (unreserved) {
      encoded += character;
    } else if (character == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

// "07:33" as people write it: "7:33".
std::string Clock(std::string_view time) {
  if (time.size() == 5 && time.front() == '0') time.remove_prefix(1);
  return std::string(time);
}

struct FieldSpec {
  const char* name;
  const char* label;
};
constexpr std::array<FieldSpec, 3> kStationFields = {{{"from", "Odkud"}, {"to", "Kam"}, {"via", "Přes"}}};

const std::string& FieldValue(const SearchFields& fields, std::string_view name) {
  if (name == "from") return fields.from;
  if (name == "to") return fields.to;
  return fields.via;
}

const char* FieldLabel(std::string_view name) {
  for (const FieldSpec& field : kStationFields) {
    if (name == field.name) return field.label;
  }
  return "";
}

// The page's own address with the form's fields, one station field replaced.
std::string ChoiceLink(const SearchFields& fields, std::string_view field, const std::string& station) {
  std::string link = "?";
  const std::array<std::pair<const char*, const std::string*>, 6> values = {{
      {"from", &fields.from}, {"to", &fields.to}, {"via", &fields.via},
      {"time", &fields.time}, {"changes", &fields.changes}, {"count", &fields.count},
  }};
  for (const auto& [name, value] : values) {
    if (link.size() > 1) link += "&";
    link += std::string(name) + "=" + QueryValue(field == name ? station : *value);
  }
  return link;
}

bool IsOpen(const PageModel& page, std::string_view field) {
  for (const StationChoice& choice : page.choices) {
    if (choice.field == field) return true;
  }
  return false;
}

void RenderStationField(std::string& html, const PageModel& page, const FieldSpec& field) {
  const std::string name = field.name;
  const bool optional = name == "via";
  html += "<div class=\"field station\"><label for=\"" + name + "\">" + field.label;
  if (optional) html += " <span class=\"hint\">(nepovinné)</span>";
  html += "</label><input id=\"" + name + "\" name=\"" + name + "\" type=\"text\" value=\"" +
          Escaped(FieldValue(page.fields, name)) +
          "\" autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\" data-stations";
  if (!optional) html += " required";
  if (IsOpen(page, name)) html += " aria-invalid=\"true\" aria-describedby=\"message\"";
  html += "></div>\n";
}

void RenderNumberField(std::string& html, const char* name, const char* label, const std::string& value, int low, int high) {
  html += std::string("<div class=\"field\"><label for=\"") + name + "\">" + label + "</label><input id=\"" + name +
          "\" name=\"" + name + "\" type=\"number\" inputmode=\"numeric\" min=\"" + std::to_string(low) + "\" max=\"" +
          std::to_string(high) + "\" value=\"" + Escaped(value) + "\"></div>\n";
}

void RenderForm(std::string& html, const PageModel& page) {
  // The answer opens at its journeys, which on a phone lie below the form.
  html += "<form class=\"search\" action=\"#vysledky\" method=\"get\" role=\"search\" aria-label=\"Vyhledání spojení\">\n";
  html += "<div class=\"stations\">\n";
  for (const FieldSpec& field : kStationFields) RenderStationField(html, page, field);
  html += "</div>\n<div class=\"options\">\n";
  html += "<div class=\"field\"><label for=\"time\">Odjezd <span class=\"hint\">(H:MM)</span></label>"
          "<input id=\"time\" name=\"time\" type=\"text\" inputmode=\"numeric\" value=\"" +
          Escaped(page.fields.time) + "\" placeholder=\"7:05\" autocomplete=\"off\" size=\"5\"></div>\n";
  RenderNumberField(html, "changes", "Nejvýše přestupů", page.fields.changes, 0, kMaxChanges);
  RenderNumberField(html, "count", "Počet spojení", page.fields.count, 1, kMaxCount);
  html += "</div>\n<p class=\"actions\"><button type=\"submit\">Vyhledat spojení</button></p>\n</form>\n";
}

void RenderMessage(std::string& html, const PageModel& page) {
  if (page.failure) {
    html += "<div id=\"message\" class=\"message error\" role=\"alert\"><p>" + Escaped(page.failure->message) + "</p></div>\n";
    return;
  }
  if (page.choices.empty()) return;
  html += "<div id=\"message\" class=\"message error\" role=\"alert\">\n";
  for (const StationChoice& choice : page.choices) {
    const std::string what = std::string(FieldLabel(choice.field)) + ": „" + Escaped(choice.typed) + "“";
    if (choice.candidates.empty()) {
      html += "<p>" + what + " – takovou stanici v jízdním řádu nemáme.</p>\n";
      continue;
    }
    html += "<p>" + what + " – může jít o více stanic. Vyberte jednu:</p>\n<ul class=\"choices\">\n";
    for (const std::string& station : choice.candidates) {
      html += "<li><a href=\"" + Escaped(ChoiceLink(page.fields, choice.field, station)) + "\">" + Escaped(station) + "</a></li>\n";
    }
    html += "</ul>\n";
  }
  html += "</div>\n";
}

std::string TimeCell(const std::optional<std::string>& time) {
  return time ? "<td>" + Clock(*time) + "</td>" : "<td><span class=\"visually-hidden\">není</span></td>";
}

void RenderRide(std::string& html, const Ride& ride) {
  html += "<li class=\"ride\">\n<p class=\"ride-head\"><span class=\"line\">" + Escaped(ride.line) + "</span> ";
  if (!ride.stops.empty()) {
    const Stop& first = ride.stops.front();
    const Stop& last = ride.stops.back();
    html += Escaped(first.name) + " " + Clock(first.departure.value_or("")) + " → " + Escaped(last.name) + " " +
            Clock(last.arrival.value_or(""));
  }
  html += "</p>\n<table class=\"stops\">\n<caption class=\"visually-hidden\">Zastávky spoje " + Escaped(ride.line) +
          "</caption>\n<thead><tr><th scope=\"col\">Stanice</th><th scope=\"col\">Příjezd</th>"
          "<th scope=\"col\">Odjezd</th></tr></thead>\n<tbody>\n";
  for (const Stop& stop : ride.stops) {
    html += "<tr><th scope=\"row\">" + Escaped(stop.name) + "</th>" + TimeCell(stop.arrival) + TimeCell(stop.departure) + "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
  if (!ride.notes.empty()) {
    html += "<ul class=\"notes\" aria-label=\"Poznámky\">\n";
    for (const std::string& note : ride.notes) html += "<li>" + Escaped(note) + "</li>\n";
    html += "</ul>\n";
  }
  html += "</li>\n";
}

// A journey whose first departure is earlier in the day than the time asked
// for leaves on the next day: the server's times carry no day.
bool LeavesNextDay(const JourneySummary& summary, std::optional<int> asked) {
  const std::optional<int> departure = ClockMinutes(summary.departure);
  return asked && departure && *departure % kMinutesPerDay < *asked % kMinutesPerDay;
}

void RenderJourney(std::string& html, const Journey& journey, int number, std::optional<int> asked) {
  const JourneySummary summary = Summarize(journey);
  const std::string id = "journey-" + std::to_string(number);
  html += "<li class=\"journey\">\n<article aria-labelledby=\"" + id + "\">\n<h3 id=\"" + id + "\">";
  html += "<span class=\"visually-hidden\">Odjezd </span>" + Clock(summary.departure) +
          " → <span class=\"visually-hidden\">příjezd </span>" + Clock(summary.arrival);
  if (LeavesNextDay(summary, asked)) html += " <span class=\"next-day\">následující den</span>";
  html += "</h3>\n<p class=\"facts\">";
  html += summary.changes == 0 ? std::string("bez přestupů")
                               : CzechCount(summary.changes, "přestup", "přestupy", "přestupů");
  if (summary.minutes) html += " · " + FormatDuration(*summary.minutes);
  html += "</p>\n<ol class=\"rides\">\n";
  for (const Ride& ride : journey.rides) RenderRide(html, ride);
  html += "</ol>\n</article>\n</li>\n";
}

void RenderResults(std::string& html, const PageModel& page) {
  if (!page.journeys) return;
  html += "<section id=\"vysledky\" class=\"results\" aria-labelledby=\"results-heading\">\n<h2 id=\"results-heading\">" +
          Escaped(page.fields.from) + " → " + Escaped(page.fields.to);
  if (!page.fields.via.empty()) html += " <span class=\"via\">přes " + Escaped(page.fields.via) + "</span>";
  html += "</h2>\n";
  if (page.journeys->empty()) {
    html += "<p class=\"message\" role=\"status\">Spojení nebylo nalezeno. Zkuste jiný čas odjezdu nebo více přestupů.</p>\n";
  } else {
    html += "<ol class=\"journeys\">\n";
    int number = 0;
    for (const Journey& journey : *page.journeys) RenderJourney(html, journey, ++number, page.departure);
    html += "</ol>\n";
  }
  html += "</section>\n";
}

std::string Title(const PageModel& page) {
  if (!page.journeys) return "Jízdní řády – vyhledání spojení";
  return "Spojení " + Escaped(page.fields.from) + " → " + Escaped(page.fields.to) + " – Jízdní řády";
}

}  // namespace

std::string CzechCount(int count, const char* one, const char* few, const char* many) {
  const char* word = count == 1 ? one : (count >= 2 && count <= 4) ? few : many;
  return std::to_string(count) + " " + word;
}

std::string FormatDuration(int minutes) {
  if (minutes < 60) return std::to_string(minutes) + " min";
  const std::string hours = std::to_string(minutes / 60) + " h";
  return minutes % 60 == 0 ? hours : hours + " " + std::to_string(minutes % 60) + " min";
}

std::string RenderPage(const PageModel& page) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" + Title(page) +
      "</title>\n<link rel=\"stylesheet\" href=\"static/page.css\">\n<script src=\"static/page.js\" defer></script>\n"
      "</head>\n<body>\n<header class=\"masthead\"><div class=\"wrap\"><p class=\"brand\"><a href=\"./\">Jízdní řády</a></p>"
      "</div></header>\n<main class=\"wrap\">\n<h1>Vyhledání spojení</h1>\n";
  // A message stands above the form, where it is seen first.
  RenderMessage(html, page);
  RenderForm(html, page);
  RenderResults(html, page);
  html += "</main>\n<footer class=\"wrap\"><p>Pro programy: <a href=\"api/stations\">seznam stanic</a> "
          "a vyhledání spojení v JSON (<code>api/journeys</code>).</p></footer>\n</body>\n</html>\n";
  return html;
}

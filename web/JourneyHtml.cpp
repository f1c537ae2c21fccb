/*
 * Writes one journey as a list item: a heading with departure and arrival times and a day mark, a
 * line with duration and changes, then an ordered list that alternates rides with the changes
 * between them. Times come from TimedJourney, whose ride times are read at the same index as the
 * journey's rides, while stop names and notes come from the rides themselves. A ride with stops
 * passed on the way or with notes becomes a details element, so that these stay folded until
 * opened.
 */
#include "JourneyHtml.h"

#include "Clock.h"
#include "HtmlText.h"

namespace trasomat::web {

namespace {

std::string TimeSpan(const std::optional<int>& minute) {
  // A missing minute still writes the span, left empty.
  return "<span class=\"time\">" + (minute ? FormatClock(*minute) : std::string()) + "</span>";
}

// A stop between boarding and alighting, at the time the vehicle leaves it,
// as the document writes it: "24:30" shows as "0:30".
void RenderPassedStop(std::string& html, const Stop& stop) {
  // The departure is preferred; a stop with only an arrival shows that instead.
  html += "<li>" + TimeSpan(OptionalClockMinutes(stop.departure ? stop.departure : stop.arrival)) + " " +
          Escaped(stop.name) + "</li>\n";
}

// What opens with a tap: "3 zastávky", "poznámky", or both.
std::string MoreHint(std::size_t passedStops, bool notes) {
  std::string hint;
  // The word agrees with the number in Czech: 1 zastávka, 3 zastávky, 5 zastávek.
  if (passedStops > 0) hint = CzechCount(static_cast<int>(passedStops), "zastávka", "zastávky", "zastávek");
  if (notes) hint += hint.empty() ? "poznámky" : " a poznámky";
  return hint;
}

void RenderRide(std::string& html, const Ride& ride, const RideTimes& times) {
  // The first and last stops are where the ride is boarded and left, shown in the head; only those
  // between count as passed, so 2 stops pass 0 and 5 stops pass 3.
  const std::size_t passed = ride.stops.size() > 2 ? ride.stops.size() - 2 : 0;
  const bool opens = passed > 0 || !ride.notes.empty();
  std::string head = "<span class=\"line\">" + Escaped(ride.line) + "</span>";
  if (!ride.stops.empty()) {
    head += "<span class=\"leg\"><span class=\"stop\">" + TimeSpan(times.boarding) + " " +
            Escaped(ride.stops.front().name) + "</span>";
    // A ride with one stop shows it once, with the boarding time only.
    if (ride.stops.size() > 1) {
      head += "<span class=\"stop\">" + TimeSpan(times.alighting) + " " + Escaped(ride.stops.back().name) + "</span>";
    }
    head += "</span>";
  }
  // With nothing to open, the head stays a plain div and no details element is written.
  if (!opens) {
    html += "<li class=\"ride\"><div class=\"ride-head\">" + head + "</div></li>\n";
    return;
  }
  html += "<li class=\"ride\"><details><summary class=\"ride-head\">" + head + "<span class=\"more\">" +
          MoreHint(passed, !ride.notes.empty()) + "</span></summary>\n";
  if (passed > 0) {
    html += "<ol class=\"stops\" aria-label=\"Zastávky mezi nástupem a výstupem\">\n";
    // Indexes 1 to size − 2 skip the boarding and alighting stops already shown in the head.
    for (std::size_t stop = 1; stop + 1 < ride.stops.size(); ++stop) RenderPassedStop(html, ride.stops[stop]);
    html += "</ol>\n";
  }
  if (!ride.notes.empty()) {
    html += "<ul class=\"notes\" aria-label=\"Poznámky\">\n";
    for (const std::string& note : ride.notes) html += "<li>" + Escaped(note) + "</li>\n";
    html += "</ul>\n";
  }
  html += "</details></li>\n";
}

// "přestup Beroun, 6 min" before ride `ride`.
void RenderChange(std::string& html, const TimedJourney& journey, std::size_t ride) {
  // `ride` is at least 1, as RenderJourney calls this only between rides; the change happens at
  // the stop where the ride before it ends.
  const Ride& before = journey.journey.rides[ride - 1];
  // Appended piece by piece: a literal + a string here made GCC 12 warn of
  // overlapping copies that cannot happen (-Wrestrict).
  html += "<li class=\"change\">přestup";
  if (!before.stops.empty()) {
    html += ' ';
    html += Escaped(before.stops.back().name);
  }
  // With no wait known, the change shows only the station.
  if (const std::optional<int> wait = journey.GetWait(ride)) {
    html += ", ";
    html += FormatDuration(*wait);
  }
  html += "</li>\n";
}

std::string DayMark(int day) {
  if (day == 1) return " <span class=\"day\">následující den</span>";
  if (day == -1) return " <span class=\"day\">předchozí den</span>";
  return {};
}

}  // namespace

void RenderJourney(std::string& html, const TimedJourney& journey, int number) {
  const std::string id = "journey-" + std::to_string(number);
  html += "<li class=\"journey\">\n<article aria-labelledby=\"" + id + "\">\n<h3 id=\"" + id + "\">";
  html += "<span class=\"visually-hidden\">Odjezd </span>" + FormatClock(journey.departure);
  if (journey.arrival) html += " → <span class=\"visually-hidden\">příjezd </span>" + FormatClock(*journey.arrival);
  // The day mark follows the departure only: 1 marks the next day, −1 the day before, and any
  // other value adds nothing.
  html += DayMark(DayOf(journey.departure)) + "</h3>\n<p class=\"facts\">";
  if (const std::optional<int> minutes = journey.GetMinutes()) html += FormatDuration(*minutes) + " · ";
  const int changes = journey.GetChanges();
  html += changes == 0 ? std::string("bez přestupu") : CzechCount(changes, "přestup", "přestupy", "přestupů");
  html += "</p>\n<ol class=\"rides\">\n";
  for (std::size_t ride = 0; ride < journey.journey.rides.size(); ++ride) {
    if (ride > 0) RenderChange(html, journey, ride);
    // `journey.rides` holds the times of the ride at the same index in `journey.journey.rides`.
    RenderRide(html, journey.journey.rides[ride], journey.rides[ride]);
  }
  html += "</ol>\n</article>\n</li>\n";
}

std::string CzechCount(int count, const char* one, const char* few, const char* many) {
  // 1 takes `one`, 2 to 4 take `few`, and 0 and 5 upward take `many`; only the value itself is
  // tested, so 21 also takes `many`.
  const char* word = count == 1 ? one : (count >= 2 && count <= 4) ? few : many;
  return std::to_string(count) + " " + word;
}

std::string FormatDuration(int minutes) {
  // For 78: 78 / 60 gives "1 h" and 78 % 60 gives 18, so "1 h 18 min"; 120 leaves no minutes and
  // gives "2 h".
  if (minutes < 60) return std::to_string(minutes) + " min";
  const std::string hours = std::to_string(minutes / 60) + " h";
  return minutes % 60 == 0 ? hours : hours + " " + std::to_string(minutes % 60) + " min";
}

}  // namespace trasomat::web

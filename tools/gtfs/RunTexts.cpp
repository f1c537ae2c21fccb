/*
 * Builds the texts shown for each run. The line number is the route's label plus the trip's short
 * name or a per-label counter, made unique with a suffix. The notes are the route's long name, the
 * trip's headsign and, when the runs span several agencies, the agency's name. RunNotes works out
 * the per-route parts once in its constructor, indexed like model.routes, and For adds the
 * headsign on each call. Every text goes through the TextConverter for its use.
 */
#include "gtfs/RunTexts.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace trasomat::gtfs {

namespace {

// The name itself when free, else with /2, /3 and so on behind it.
std::string Unique(const std::string& number, std::unordered_set<std::string>& taken) {
  std::string candidate = number;
  // insert fails while a name is taken, so a second "M15 3" becomes "M15 3/2" and a third becomes
  // "M15 3/3".
  for (int copy = 2; !taken.insert(candidate).second; ++copy) candidate = number + "/" + std::to_string(copy);
  return candidate;
}

bool SeveralAgencies(const GtfsModel& model, const std::vector<Run>& runs) {
  const std::string* first = nullptr;
  for (const Run& run : runs) {
    const std::string& agency =
        model.routes[static_cast<size_t>(model.trips[static_cast<size_t>(run.trip)].route)].agencyId;
    // With no runs, or with all runs of one agency, the result is false.
    if (first == nullptr) first = &agency;
    if (agency != *first) return true;
  }
  return false;
}

std::string AgencyName(const GtfsModel& model, const std::string& id) {
  auto agency = std::find_if(model.agencies.begin(), model.agencies.end(), [&](const Agency& a) { return a.id == id; });
  // An unknown agency id gives an empty name.
  return agency == model.agencies.end() ? std::string() : agency->name;
}

}  // namespace

std::string RouteLabel(const Route& route, TextConverter& text, TextUse use) {
  // The first name that is non-empty after conversion wins. A route with no short name but the
  // long name "Airport Express" is labelled by the long name; with all three empty, the fixed word
  // is used.
  for (const std::string* name : {&route.shortName, &route.longName, &route.id}) {
    std::string label = text.Convert(*name, use);
    if (!label.empty()) return label;
  }
  return text.Convert("Linka", use);
}

std::vector<std::string> NumberRuns(const GtfsModel& model, const std::vector<Run>& runs, TextConverter& text) {
  std::vector<std::string> labels;
  // Labels are worked out once per route; runs then index them through trip.route.
  labels.reserve(model.routes.size());
  for (const Route& route : model.routes) labels.push_back(RouteLabel(route, text));

  std::unordered_map<std::string, int> counters;
  std::unordered_set<std::string> taken;
  std::vector<std::string> numbers;
  numbers.reserve(runs.size());
  for (const Run& run : runs) {
    const Trip& trip = model.trips[static_cast<size_t>(run.trip)];
    const std::string& label = labels[static_cast<size_t>(trip.route)];
    std::string tripPart = text.Convert(trip.shortName, TextUse::kLineNumber);
    // Counters are kept per label and advance in the order of `runs`, so the third run of label
    // M15 without a short name gets "M15 3". Two routes with the same label share one counter.
    if (tripPart.empty()) tripPart = std::to_string(++counters[label]);
    numbers.push_back(Unique(label + " " + tripPart, taken));
  }
  return numbers;
}

// towards_ is converted once here and reused by every For call.
RunNotes::RunNotes(const GtfsModel& model, const std::vector<Run>& runs, TextConverter& text)
    : model_(model), text_(text), towards_(text.Convert("směr", TextUse::kNote) + " ") {
  const bool withAgency = SeveralAgencies(model, runs);
  for (const Route& route : model.routes) {
    RouteNotes notes;
    // The long name becomes a note only when the label did not come from it. This is judged by
    // comparing the label with the long name converted the same way.
    if (RouteLabel(route, text) != text.Convert(route.longName, TextUse::kLineNumber)) {
      notes.longName = text.Convert(route.longName, TextUse::kNote);
    }
    if (withAgency) notes.agency = text.Convert(AgencyName(model, route.agencyId), TextUse::kNote);
    routeNotes_.push_back(std::move(notes));
  }
}

std::vector<std::string> RunNotes::For(const Run& run) const {
  const Trip& trip = model_.trips[static_cast<size_t>(run.trip)];
  const RouteNotes& route = routeNotes_[static_cast<size_t>(trip.route)];
  std::vector<std::string> notes;
  if (!route.longName.empty()) notes.push_back(route.longName);
  std::string headsign = text_.Convert(trip.headsign, TextUse::kNote);
  if (!headsign.empty()) notes.push_back(towards_ + headsign);
  if (!route.agency.empty()) notes.push_back(route.agency);
  return notes;
}

}  // namespace trasomat::gtfs

/*
 * Carries a search from the form to the server and back. ResolveNames replaces each typed station
 * name that the cached station list resolves to one station and collects the others as choices for
 * the page; Search turns the names into Windows-1250 bytes, refusing those the server could not
 * receive, and hands JourneysFrom or JourneysBefore a source that asks the server once per call
 * with a given minute and count. AskServer reads each answer, turns each failing case into a
 * Failure, and makes the station cache forget its list when the reply is not a document or the
 * server names an unknown station.
 */
#include "JourneyPlanner.h"

#include <algorithm>

#include "Clock.h"
#include "JourneyList.h"
#include "PlannerKeys.h"
#include "ServerMessages.h"
#include "UpstreamFailures.h"
#include "common/text/CharacterClass.h"
#include "common/text/Cp1250.h"

namespace trasomat::web {

namespace {

// Bytes that would not reach the server as themselves: "&" ends a query
// pair, "+" stands for a blank, control characters end the request line.
bool Sendable(const std::string& cp1250) {
  return std::none_of(cp1250.begin(), cp1250.end(),
                      [](char byte) { return byte == '&' || byte == '+' || IsControlByte(byte); });
}

Result<std::string, Failure> StationBytes(const std::string& name) {
  // kRefuse makes a name with a character that Windows-1250 lacks fail instead of being altered;
  // such a name is answered as a station not in the timetable.
  const Result<std::string> bytes = Utf8ToCp1250(name, MissingCharacter::kRefuse);
  if (!bytes) return Fail(BadRequest("Stanice „" + name + "“ v jízdním řádu není."));
  // The check runs on the converted bytes, the ones that will actually be sent.
  if (!Sendable(*bytes)) {
    return Fail(BadRequest("Název stanice „" + name + "“ obsahuje znak, který server jízdních řádů nepřenese."));
  }
  return *bytes;
}

}  // namespace

std::string ChoiceSubject(const StationChoice& choice) {
  return std::string(StationFieldLabel(choice.field)) + ": „" + choice.typed + "“";
}

std::string DescribeChoice(const StationChoice& choice) {
  const std::string what = ChoiceSubject(choice);
  if (choice.candidates.empty()) return what + " – takovou stanici v jízdním řádu nemáme.";
  std::string stations;
  // Candidates are joined with ", " between them and none before the first.
  for (const std::string& candidate : choice.candidates) stations += (stations.empty() ? "" : ", ") + candidate;
  return what + " – může jít o více stanic: " + stations + ".";
}

JourneyPlanner::JourneyPlanner(const UpstreamClient& upstream, StationCache& stations)
    : upstream_(upstream), stations_(stations) {}

Result<Stations, Failure> JourneyPlanner::StationList() { return stations_.Get(); }

Result<std::vector<StationChoice>, Failure> JourneyPlanner::ResolveNames(SearchForm& form) {
  const Result<Stations, Failure> stations = stations_.Get();
  if (!stations) return Fail(stations.GetError());
  const StationMatcher& matcher = **stations;
  std::vector<StationChoice> open;
  const auto resolve = [&](const char* field, std::string& name) {
    // An empty field, such as an unused via, stays as it is and never becomes a choice.
    if (name.empty()) return;
    StationResolution resolution = matcher.Resolve(name);
    if (resolution.station) {
      // The resolved name is written back into the form, so a later search sends the station's own
      // name instead of the typed text.
      name = *resolution.station;
    } else {
      open.push_back({field, name, std::move(resolution.candidates)});
    }
  };
  resolve(FormKey::kFrom, form.from);
  resolve(FormKey::kTo, form.to);
  resolve(FormKey::kVia, form.via);
  return open;
}

Result<std::vector<TimedJourney>, Failure> JourneyPlanner::Search(const SearchForm& form, int departure) {
  // The names are compared as exact text; when they are equal, the server is not asked at all.
  if (form.from == form.to) return Fail(BadRequest("Počáteční a cílová stanice nesmí být shodná."));
  UpstreamSearch search;
  // An empty name leaves its member of `search` untouched.
  for (auto [name, bytes] : {std::pair{&form.from, &search.from}, {&form.to, &search.to}, {&form.via, &search.via}}) {
    if (name->empty()) continue;
    Result<std::string, Failure> converted = StationBytes(*name);
    if (!converted) return Fail(converted.GetError());
    *bytes = std::move(*converted);
  }
  search.transfers = std::to_string(form.changes);
  // The lambda holds `search` and `this` by reference, so it must not outlive this call; each call
  // copies `search` and sets only the minute and count, which change from one request of the list
  // to the next.
  const JourneySource source = [&](int minuteOfDay, int count) {
    UpstreamSearch asked = search;
    asked.departure = FormatClock(minuteOfDay);
    asked.count = std::to_string(count);
    return AskServer(asked);
  };
  return form.earlier ? JourneysBefore(source, departure, form.count) : JourneysFrom(source, departure, form.count);
}

Result<std::vector<Journey>, Failure> JourneyPlanner::AskServer(const UpstreamSearch& search) {
  const UpstreamReply reply = upstream_.FindJourneys(search);
  if (reply.outcome != UpstreamReply::Outcome::kDocument) {
    // The server may come back with another timetable.
    stations_.Forget();
    return Fail(UpstreamFailure(reply, upstream_));
  }
  SearchAnswer answer = ReadSearchAnswer(reply.body);
  switch (answer.kind) {
    case SearchAnswer::Kind::kJourneys:
      return std::move(answer.journeys);
    // An error text that the server sends inside a document is translated into Czech; a text with
    // no translation still fails, through UnknownServerError.
    case SearchAnswer::Kind::kError: {
      // A name taken from the kept list that the server no longer knows: the
      // list is out of date.
      if (NamesUnknownStation(answer.error)) stations_.Forget();
      std::optional<Failure> translated = TranslateServerError(answer.error);
      if (!translated) return Fail(UnknownServerError(answer.error, upstream_));
      return Fail(std::move(*translated));
    }
    // An unreadable document leaves the switch and reaches the failure below.
    case SearchAnswer::Kind::kUnreadable:
      break;
  }
  return Fail(UnreadableAnswer(upstream_));
}

}  // namespace trasomat::web

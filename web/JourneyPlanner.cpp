#include "JourneyPlanner.h"

#include <algorithm>

#include "UpstreamFailures.h"
#include "common/text/Cp1250.h"

namespace {

// The server's message for a name its timetable does not hold.
constexpr std::string_view kUnknownStation = "neodpovida zadne stanici";

// Bytes that would not reach the server as themselves: "&" ends a query
// pair, "+" stands for a blank, control characters end the request line.
bool Sendable(const std::string& cp1250) {
  return std::none_of(cp1250.begin(), cp1250.end(), [](char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return byte == '&' || byte == '+' || code < 0x20 || code == 0x7F;
  });
}

OrFailure<std::string> StationBytes(const std::string& name) {
  const Result<std::string> bytes = Utf8ToCp1250(name, MissingCharacter::kRefuse);
  if (!bytes) return BadRequest("Stanice „" + name + "“ v jízdním řádu není.");
  if (!Sendable(*bytes)) {
    return BadRequest("Název stanice „" + name + "“ obsahuje znak, který server jízdních řádů nepřenese.");
  }
  return *bytes;
}

}  // namespace

JourneyPlanner::JourneyPlanner(const UpstreamClient& upstream, StationCache& stations)
    : upstream_(upstream), stations_(stations) {}

OrFailure<Stations> JourneyPlanner::StationList() { return stations_.Get(); }

OrFailure<std::vector<StationChoice>> JourneyPlanner::ResolveNames(SearchForm& form) {
  const OrFailure<Stations> stations = stations_.Get();
  if (const Failure* failure = std::get_if<Failure>(&stations)) return *failure;
  const StationMatcher& matcher = *std::get<Stations>(stations);
  std::vector<StationChoice> open;
  const auto resolve = [&](const char* field, std::string& name) {
    if (name.empty()) return;
    StationResolution resolution = matcher.Resolve(name);
    if (resolution.station) {
      name = *resolution.station;
    } else {
      open.push_back({field, name, std::move(resolution.candidates)});
    }
  };
  resolve("from", form.from);
  resolve("to", form.to);
  resolve("via", form.via);
  return open;
}

OrFailure<std::vector<Journey>> JourneyPlanner::Search(const SearchForm& form) {
  if (form.from == form.to) return BadRequest("Počáteční a cílová stanice nesmí být shodná.");
  UpstreamSearch search;
  for (auto [name, bytes] : {std::pair{&form.from, &search.from}, {&form.to, &search.to}, {&form.via, &search.via}}) {
    if (name->empty()) continue;
    OrFailure<std::string> converted = StationBytes(*name);
    if (Failure* failure = std::get_if<Failure>(&converted)) return std::move(*failure);
    *bytes = std::move(std::get<std::string>(converted));
  }
  if (form.departure) search.departure = FormatClock(*form.departure);
  search.transfers = std::to_string(form.changes);
  search.count = std::to_string(form.count);

  const UpstreamReply reply = upstream_.FindJourneys(search);
  if (reply.outcome != UpstreamReply::Outcome::kDocument) {
    // The server may come back with another timetable.
    stations_.Forget();
    return UpstreamFailure(reply, upstream_);
  }
  SearchAnswer answer = ReadSearchAnswer(reply.body);
  switch (answer.kind) {
    case SearchAnswer::Kind::kJourneys:
      return std::move(answer.journeys);
    case SearchAnswer::Kind::kError:
      // A name taken from the kept list that the server no longer knows: the
      // list is out of date.
      if (answer.error.find(kUnknownStation) != std::string::npos) stations_.Forget();
      return BadRequest(std::move(answer.error));
    case SearchAnswer::Kind::kUnreadable:
      break;
  }
  return UnreadableAnswer(upstream_);
}

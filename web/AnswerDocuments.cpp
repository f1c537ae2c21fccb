#include "AnswerDocuments.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <utility>

#include "Clock.h"
#include "common/Protocol.h"
#include "common/text/Cp1250.h"
#include "common/text/JoinedText.h"

namespace trasomat::web {

namespace {

constexpr auto kErrorStart = JoinText("<", DocumentElement::kError, ">");
constexpr auto kErrorEnd = JoinText("</", DocumentElement::kError, ">");

// The documents carry no declaration of their code page; they are
// Windows-1250, so they are converted before parsing.
bool Parse(pugi::xml_document& document, std::string_view cp1250) {
  const std::string utf8 = Cp1250ToUtf8(cp1250);
  return document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
}

std::optional<std::string> Attribute(const pugi::xml_node& element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

// The error text with the server's entity references decoded: it writes
// "&", "<" and ">" of what it quotes as "&amp;", "&lt;" and "&gt;". An "&"
// that begins no reference stays as it is, as a server that escapes nothing
// sends it.
std::string DecodedEntities(std::string_view text) {
  constexpr std::array<std::pair<std::string_view, char>, 5> kEntities = {{
      {"&amp;", '&'},
      {"&lt;", '<'},
      {"&gt;", '>'},
      {"&quot;", '"'},
      {"&apos;", '\''},
  }};
  std::string decoded;
  decoded.reserve(text.size());
  while (!text.empty()) {
    const auto entity = std::find_if(kEntities.begin(), kEntities.end(), [&](const auto& known) {
      return text.substr(0, known.first.size()) == known.first;
    });
    if (entity == kEntities.end()) {
      decoded += text.front();
      text.remove_prefix(1);
    } else {
      decoded += entity->second;
      text.remove_prefix(entity->first.size());
    }
  }
  return decoded;
}

// The error document is "<Chyba>", the text and "</Chyba>". The text may
// quote a "<" or "&" of the request, escaped or not, so it is read by its
// frame rather than as XML.
std::optional<std::string> ErrorText(std::string_view cp1250) {
  constexpr std::string_view kOpen = kErrorStart;
  constexpr std::string_view kClose = kErrorEnd;
  while (!cp1250.empty() && (cp1250.back() == '\n' || cp1250.back() == '\r')) cp1250.remove_suffix(1);
  if (cp1250.size() < kOpen.size() + kClose.size() || cp1250.substr(0, kOpen.size()) != kOpen ||
      cp1250.substr(cp1250.size() - kClose.size()) != kClose) {
    return std::nullopt;
  }
  return DecodedEntities(Cp1250ToUtf8(cp1250.substr(kOpen.size(), cp1250.size() - kOpen.size() - kClose.size())));
}

Ride ReadRide(const pugi::xml_node& line) {
  Ride ride;
  ride.line = line.attribute(DocumentAttribute::kLineNumber).value();
  for (const pugi::xml_node& stop : line.children(DocumentElement::kStation)) {
    ride.stops.push_back({stop.text().get(), Attribute(stop, DocumentAttribute::kArrival),
                          Attribute(stop, DocumentAttribute::kDeparture)});
  }
  for (const pugi::xml_node& note : line.children(DocumentElement::kNote)) {
    ride.notes.emplace_back(note.text().get());
  }
  return ride;
}

// Every journey begins with a ride whose first stop has its departure: the
// time the journey is placed by.
bool HasDepartureTime(const Journey& journey) {
  if (journey.rides.empty() || journey.rides.front().stops.empty()) return false;
  return OptionalClockMinutes(journey.rides.front().stops.front().departure).has_value();
}

}  // namespace

std::optional<std::vector<std::string>> ReadStationList(std::string_view cp1250) {
  pugi::xml_document document;
  if (!Parse(document, cp1250)) return std::nullopt;
  const pugi::xml_node root = document.child(DocumentElement::kStationList);
  if (!root) return std::nullopt;
  std::vector<std::string> names;
  for (const pugi::xml_node& station : root.children(DocumentElement::kStation)) {
    names.emplace_back(station.text().get());
  }
  return names;
}

SearchAnswer ReadSearchAnswer(std::string_view cp1250) {
  SearchAnswer answer;
  if (std::optional<std::string> error = ErrorText(cp1250)) {
    answer.kind = SearchAnswer::Kind::kError;
    answer.error = std::move(*error);
    return answer;
  }
  pugi::xml_document document;
  if (!Parse(document, cp1250)) return answer;
  const pugi::xml_node journeys = document.child(DocumentElement::kJourneys);
  if (!journeys) return answer;
  for (const pugi::xml_node& journey : journeys.children(DocumentElement::kJourney)) {
    Journey& read = answer.journeys.emplace_back();
    for (const pugi::xml_node& line : journey.children(DocumentElement::kRide)) {
      read.rides.push_back(ReadRide(line));
    }
    if (!HasDepartureTime(read)) return {};
  }
  answer.kind = SearchAnswer::Kind::kJourneys;
  return answer;
}

}  // namespace trasomat::web

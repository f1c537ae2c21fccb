#include "AnswerDocuments.h"

#include <pugixml.hpp>

#include "common/text/Cp1250.h"

namespace {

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

// The error document is "<Chyba>", the text and "</Chyba>", the text never
// escaped: it may quote a "<" or "&" of the request, so it is read by its
// frame rather than as XML.
std::optional<std::string> ErrorText(std::string_view cp1250) {
  constexpr std::string_view kOpen = "<Chyba>";
  constexpr std::string_view kClose = "</Chyba>";
  while (!cp1250.empty() && (cp1250.back() == '\n' || cp1250.back() == '\r')) cp1250.remove_suffix(1);
  if (cp1250.size() < kOpen.size() + kClose.size() || cp1250.substr(0, kOpen.size()) != kOpen ||
      cp1250.substr(cp1250.size() - kClose.size()) != kClose) {
    return std::nullopt;
  }
  return Cp1250ToUtf8(cp1250.substr(kOpen.size(), cp1250.size() - kOpen.size() - kClose.size()));
}

Ride ReadRide(const pugi::xml_node& line) {
  Ride ride;
  ride.line = line.attribute("cislo").value();
  for (const pugi::xml_node& stop : line.children("Stanice")) {
    ride.stops.push_back({stop.text().get(), Attribute(stop, "prijezd"), Attribute(stop, "odjezd")});
  }
  for (const pugi::xml_node& note : line.children("Poznamka")) {
    ride.notes.emplace_back(note.text().get());
  }
  return ride;
}

}  // namespace

std::optional<std::vector<std::string>> ReadStationList(std::string_view cp1250) {
  pugi::xml_document document;
  if (!Parse(document, cp1250)) return std::nullopt;
  const pugi::xml_node root = document.child("SeznamStanic");
  if (!root) return std::nullopt;
  std::vector<std::string> names;
  for (const pugi::xml_node& station : root.children("Stanice")) {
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
  if (const pugi::xml_node journeys = document.child("Spojeni")) {
    answer.kind = SearchAnswer::Kind::kJourneys;
    for (const pugi::xml_node& journey : journeys.children("Spoj")) {
      Journey& read = answer.journeys.emplace_back();
      for (const pugi::xml_node& line : journey.children("Linka")) {
        read.rides.push_back(ReadRide(line));
      }
    }
  }
  return answer;
}

#pragma once
// The server's documents read with an XML parser: the station list, the
// journeys and the error document. Everything read comes out in UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trasomat::web {

struct Stop {
  std::string name;
  std::optional<std::string> arrival;    // "HH:MM" as the server wrote it
  std::optional<std::string> departure;  // "HH:MM" as the server wrote it
};

struct Ride {
  std::string line;
  std::vector<Stop> stops;  // from the boarding stop to the alighting stop
  std::vector<std::string> notes;
};

struct Journey {
  std::vector<Ride> rides;
};

// The names of a station list, in the server's order; nothing when the
// bytes are no station list.
std::optional<std::vector<std::string>> ReadStationList(std::string_view cp1250);

// The answer to a search: the journeys, the server's error text (its entity
// references decoded), or neither when the bytes are not understood. A
// journey without a ride, or whose first stop has no departure time, is not
// understood.
struct SearchAnswer {
  enum class Kind { kJourneys, kError, kUnreadable };
  Kind kind = Kind::kUnreadable;
  std::vector<Journey> journeys;
  std::string error;
};
SearchAnswer ReadSearchAnswer(std::string_view cp1250);

}  // namespace trasomat::web

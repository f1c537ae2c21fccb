#pragma once
// The names of this planner's own requests and answers, UTF-8 like the rest
// of it: the search form's fields, the station suggestions' query and the
// keys of the JSON answers. The timetable server's names are in
// common/Protocol.h.

namespace trasomat::web {

// The search form's fields: the page's form and links and /api/journeys.
namespace FormKey {

inline constexpr char kFrom[] = "from";
inline constexpr char kTo[] = "to";
inline constexpr char kVia[] = "via";  // optional
inline constexpr char kTime[] = "time";
inline constexpr char kChanges[] = "changes";
inline constexpr char kCount[] = "count";
inline constexpr char kEarlier[] = "earlier";  // "1": the journeys before the time

}  // namespace FormKey

// The query of /api/stations.
namespace SuggestionKey {

inline constexpr char kTyped[] = "q";      // what was typed; without it, all names
inline constexpr char kLimit[] = "limit";  // the most names suggested

}  // namespace SuggestionKey

// The keys of the JSON answers (JsonApi.h shows them in place).
namespace JsonKey {

inline constexpr char kJourneys[] = "journeys";
inline constexpr char kEarlier[] = "earlier";  // the query of the list before
inline constexpr char kLater[] = "later";      // the query of the list after
inline constexpr char kDeparture[] = "departure";
inline constexpr char kArrival[] = "arrival";
inline constexpr char kDay[] = "day";
inline constexpr char kChanges[] = "changes";
inline constexpr char kMinutes[] = "minutes";
inline constexpr char kRides[] = "rides";
inline constexpr char kLine[] = "line";
inline constexpr char kWait[] = "wait";
inline constexpr char kStops[] = "stops";
inline constexpr char kNotes[] = "notes";
inline constexpr char kName[] = "name";
inline constexpr char kError[] = "error";
inline constexpr char kChoices[] = "choices";
inline constexpr char kField[] = "field";  // a FormKey
inline constexpr char kTyped[] = "typed";
inline constexpr char kStations[] = "stations";

}  // namespace JsonKey

}  // namespace trasomat::web

#pragma once
// The timetable server's protocol as the server writes it and its clients
// read it: the paths it answers, the names of its documents' elements and
// attributes, and (QueryKeys.h) the keys of a search's query. The error texts
// are in ServerErrors.h. Every name is ASCII, so it is the same bytes in the
// server's Windows-1250 and in the clients' UTF-8.

#include "common/QueryKeys.h"

namespace trasomat {

namespace ProtocolPath {

inline constexpr char kMainPage[] = "/";                   // the HTML page with the search form
inline constexpr char kStationList[] = "/SeznamStanic";    // the station list document
inline constexpr char kJourneySearch[] = "/NajdiSpojeni";  // the journeys document, with a query

}  // namespace ProtocolPath

// The documents:
//   <SeznamStanic><Stanice>NAME</Stanice>...</SeznamStanic>
//   <Spojeni><Spoj><Linka cislo="NUMBER"><Stanice prijezd="7:05" odjezd="7:06">NAME</Stanice>...
//     <Poznamka>TEXT</Poznamka>...</Linka>...</Spoj>...</Spojeni>
//   <Chyba>TEXT</Chyba>
namespace DocumentElement {

inline constexpr char kStationList[] = "SeznamStanic";  // the station list's root
inline constexpr char kStation[] = "Stanice";           // a station of the list, a stop of a ride
inline constexpr char kJourneys[] = "Spojeni";          // the journeys document's root
inline constexpr char kJourney[] = "Spoj";              // one journey: its rides in order
inline constexpr char kRide[] = "Linka";                // one ride on a line: its stops and notes
inline constexpr char kNote[] = "Poznamka";             // a note of the ride's line
inline constexpr char kError[] = "Chyba";               // the error document's only element

}  // namespace DocumentElement

namespace DocumentAttribute {

inline constexpr char kLineNumber[] = "cislo";  // of a ride: the line's number
inline constexpr char kArrival[] = "prijezd";   // of a stop: the arrival, absent at a first stop
inline constexpr char kDeparture[] = "odjezd";  // of a stop: the departure, absent at a last stop

}  // namespace DocumentAttribute

}  // namespace trasomat

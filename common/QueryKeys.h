#pragma once

namespace trasomat {

// The keys of a journey search's query, /NajdiSpojeni?odkud=...&kam=...,
// as the server reads them and its clients write them.
namespace QueryKeys {

inline constexpr char kFrom[] = "odkud";          // the start station's name
inline constexpr char kTo[] = "kam";              // the destination's name
inline constexpr char kVia[] = "pres";            // a station the journeys pass, optional
inline constexpr char kDeparture[] = "odjezd";    // the earliest departure, 7:05 and other forms
inline constexpr char kTransfers[] = "prestupy";  // the most changes
inline constexpr char kCount[] = "spojeni";       // how many journeys

}  // namespace QueryKeys

}  // namespace trasomat

#pragma once
// The element and attribute names of a timetable file, as trasomat-gtfs
// writes them and the server's loader reads them. A line of the file holds
// one element:
//   <JizdniRady>
//   <Prestup minut="2"/>  or  <Prestup minut="5">STATION</Prestup>
//   <Linka cislo="NUMBER">
//     <Stanice prijezd="7:05" odjezd="7:06">STATION</Stanice>
//     <Poznamka>TEXT</Poznamka>
//   </Linka>
//   </JizdniRady>

namespace trasomat {

namespace TimetableFileElement {

inline constexpr char kTimetable[] = "JizdniRady";  // the root, which the loader passes over
inline constexpr char kLine[] = "Linka";            // one run of a line: its stops, then its notes
inline constexpr char kStop[] = "Stanice";          // a stop of the run, in order
inline constexpr char kNote[] = "Poznamka";         // a note of the run
inline constexpr char kChangeTime[] = "Prestup";    // the change time at a station, or the default

}  // namespace TimetableFileElement

namespace TimetableFileAttribute {

inline constexpr char kLineNumber[] = "cislo";  // of a line
inline constexpr char kArrival[] = "prijezd";   // of a stop, h:mm
inline constexpr char kDeparture[] = "odjezd";  // of a stop, h:mm
inline constexpr char kMinutes[] = "minut";     // of a change time

}  // namespace TimetableFileAttribute

}  // namespace trasomat

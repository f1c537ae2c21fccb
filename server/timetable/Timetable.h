#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "timetable/LargeArray.h"
#include "timetable/Minutes.h"
#include "timetable/NameIndex.h"
#include "timetable/Routes.h"


// One stop of a line, with the times as written in the timetable file.
struct StopTime {
  int32_t station;
  MinuteOfDay arrival;
  MinuteOfDay departure;
};

// One entry of a station's departure list.
struct Departure {
  int32_t line;
  MinuteOfDay minute;    // the stop's departure modulo 1440
  int32_t boardingStop;  // position in the line's stops where this departure is boarded
};

// A stretch of one of the timetable's arrays.
struct Stretch {
  size_t begin = 0;
  size_t end = 0;
};

struct StationRecord {
  Stretch departures;  // of the timetable's departures: ascending by minute; equal minutes in file order
};

struct LineRecord {
  Stretch stops;                   // of the timetable's stops: in file order
  std::vector<std::string> notes;  // in file order
};

// The whole timetable in memory. Stations and lines are identified by the
// position of their name in a list sorted in unsigned byte order. Filled once
// by Load, read-only (and safe to share between threads) afterwards.
class Timetable {
 public:
  // Reads the timetable file. Returns an empty text on success, otherwise the
  // message for the user (Windows-1250).
  std::string Load(const std::string& path);

  int32_t FindStation(std::string_view name) const;  // -1 when no station has exactly this name
  int32_t GetStationCount() const { return static_cast<int32_t>(stationNames.size()); }
  const std::string& GetStationName(int32_t station) const { return stationNames[station]; }
  std::span<const Departure> GetDepartures(int32_t station) const {
    return departures.Span(stations[station].departures.begin, stations[station].departures.end);
  }

  int32_t GetLineCount() const { return static_cast<int32_t>(lineNames.size()); }
  const std::string& GetLineName(int32_t line) const { return lineNames[line]; }
  std::span<const StopTime> GetStops(int32_t line) const { return stops.Span(lines[line].stops.begin, lines[line].stops.end); }
  const std::vector<std::string>& GetNotes(int32_t line) const { return lines[line].notes; }

  // The lines grouped for the connection search.
  const Routes& GetRoutes() const { return routes; }

 private:
  friend class TimetableReader;

  std::vector<std::string> stationNames;
  NameIndex stationIndex;
  std::vector<StationRecord> stations;
  std::vector<std::string> lineNames;
  NameIndex lineIndex;
  std::vector<LineRecord> lines;
  // The departure lists and the stops, each kept in one block rather than a
  // block a station or line: a city has millions of them.
  LargeArray<Departure> departures;  // station after station
  LargeArray<StopTime> stops;        // line after line
  Routes routes;
};

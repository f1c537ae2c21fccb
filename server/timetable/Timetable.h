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
  // Ascending by minute; equal minutes in file order.
  std::span<const Departure> GetDepartures(int32_t station) const {
    return departures.Span(departureBegin[station], departureBegin[station + 1]);
  }

  int32_t GetLineCount() const { return static_cast<int32_t>(lineNames.size()); }
  const std::string& GetLineName(int32_t line) const { return lineNames[line]; }
  // In file order.
  std::span<const StopTime> GetStops(int32_t line) const { return stops.Span(stopBegin[line], stopBegin[line + 1]); }
  const std::vector<std::string>& GetNotes(int32_t line) const { return notes[line]; }

  // The lines grouped for the connection search.
  const Routes& GetRoutes() const { return routes; }

 private:
  friend class TimetableReader;

  std::vector<std::string> stationNames;
  NameIndex stationIndex;
  LargeArray<Departure> departures;  // station after station
  std::vector<size_t> departureBegin;  // per station, and the end
  std::vector<std::string> lineNames;
  NameIndex lineIndex;
  LargeArray<StopTime> stops;  // line after line
  std::vector<size_t> stopBegin;  // per line, and the end
  std::vector<std::vector<std::string>> notes;  // per line, in file order
  Routes routes;
};

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "timetable/Indices.h"
#include "timetable/LargeArray.h"
#include "timetable/Minutes.h"
#include "timetable/NameIndex.h"

namespace trasomat {

// One stop of a line, with the times as written in the timetable file.
struct StopTime {
  StationIndex station;
  MinuteOfDay arrival;
  MinuteOfDay departure;
};

// One entry of a station's departure list.
struct Departure {
  LineIndex line;
  MinuteOfDay minute;  // the stop's departure modulo 1440
  int32_t stop;        // the position in the line's stops of the stop it was written at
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
// by LoadTimetable, read-only (and safe to share between
// threads) afterwards; it knows nothing of the file it came from.
class Timetable {
 public:
  // The station of exactly this name, if any.
  std::optional<StationIndex> FindStation(std::string_view name) const;
  int32_t GetStationCount() const { return static_cast<int32_t>(stationNames_.size()); }
  const std::string& GetStationName(StationIndex station) const { return stationNames_[station.value]; }
  std::span<const Departure> GetDepartures(StationIndex station) const {
    const Stretch& stretch = stations_[station.value].departures;
    return departures_.Span(stretch.begin, stretch.end);
  }

  int32_t GetLineCount() const { return static_cast<int32_t>(lineNames_.size()); }
  const std::string& GetLineName(LineIndex line) const { return lineNames_[line.value]; }
  std::span<const StopTime> GetStops(LineIndex line) const {
    const Stretch& stretch = lines_[line.value].stops;
    return stops_.Span(stretch.begin, stretch.end);
  }
  const std::vector<std::string>& GetNotes(LineIndex line) const { return lines_[line.value].notes; }

  // The minutes a change of vehicles at the station takes: its own change
  // time, else the timetable's default, else none.
  int32_t GetChangeMinutes(StationIndex station) const {
    return changeMinutes_.empty() ? 0 : changeMinutes_[station.value];
  }
  // Per station, or empty when the file gives no change time at all.
  std::span<const int32_t> GetAllChangeMinutes() const { return changeMinutes_; }

 private:
  friend class TimetableReader;

  std::vector<std::string> stationNames_;
  NameIndex stationIndex_;
  std::vector<StationRecord> stations_;
  std::vector<std::string> lineNames_;
  NameIndex lineIndex_;
  std::vector<LineRecord> lines_;
  // The departure lists and the stops, each kept in one block rather than a
  // block a station or line: a city has millions of them.
  LargeArray<Departure> departures_;    // station after station
  LargeArray<StopTime> stops_;          // line after line
  std::vector<int32_t> changeMinutes_;  // per station; empty without change times
};

}  // namespace trasomat

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "timetable/FileEndWatch.h"
#include "timetable/LinePatterns.h"
#include "timetable/LoadDemands.h"
#include "timetable/Timetable.h"
#include "timetable/TimetableFile.h"

namespace trasomat {

// Reads a Timetable from the timetable file in one pass, for LoadTimetable.
// Names and line numbers are numbered as they come and renumbered in sorted
// order at the end. What the file means is what reading it twice would give:
// names and line numbers are known for the whole file before any stop is
// placed, so a stop may name a station written further on, and stops and
// notes before the first line header belong to the line sorted first.
class TimetableReader {
 public:
  TimetableReader(const std::string& path, const LoadDemands& demands) : path_(path), demands_(demands) {}

  // The timetable, or the message for the user.
  Result<Timetable> Read();

 private:
  // A stop as read, of the line it was read in (-1: before the first header).
  struct StopAsRead {
    int32_t line;
    StopTime stop;
  };

  // A fault of a line that only the whole file tells for sure.
  struct LineFault {
    int lineNumber = 0;  // 0: none
    const char* what = nullptr;
  };

  Result<void> ReadLines();
  Result<void> AddStop(std::string_view line, const StopLine& stop);
  void ReadNote(std::string_view note);
  Result<void> ReadChangeTime(const ChangeTimeLine& change);
  int32_t AddStation(std::string_view name);
  int32_t FindOrAddStation(std::string_view name);
  void NoteFault(const char* what);
  LineFault FirstFault() const;

  void Renumber();
  std::vector<int32_t> SortNames(std::vector<std::string>& names, NameIndex& index) const;
  void PlaceLines(const std::vector<int32_t>& newLine);
  void PlaceStops(const std::vector<int32_t>& newStation, const std::vector<int32_t>& newLine);
  void PlaceChangeTimes(const std::vector<int32_t>& newStation);
  void SortDepartures();

  Result<void> CheckCapture(std::string_view text) const;
  const char* TextFault(std::string_view text) const;
  Failed<std::string> LineError(int lineNumber, const char* what) const;
  Failed<std::string> ReadError() const;

  Timetable timetable_;
  const std::string& path_;
  const LoadDemands& demands_;
  TimetableFile file_;
  FileEndWatch end_;

  // While reading, stations and lines are numbered in the order they come.
  struct StationAsRead {
    bool named = false;                // written as a station name, not only referred to
    int firstUse = 0;                  // the first stop line that refers to it
    int firstChange = 0;               // the first change time line that names it
    size_t departures = 0;             // its stops with a departure
    int32_t followedBy[2] = {-1, -1};  // the stations named next after it, the last first
  };
  std::vector<StationAsRead> stationsAsRead_;
  int32_t lastStation_ = -1;                 // the station named last
  int32_t currentLine_ = -1;                 // -1: before the first line header
  LargeArray<StopAsRead> readStops_;         // in file order
  std::vector<std::string> preHeaderNotes_;  // notes before the first line header
  // Change times in file order, so that the last for a station wins.
  struct StationChange {
    int32_t station;
    int32_t minutes;
  };
  std::vector<StationChange> stationChanges_;
  std::optional<int32_t> defaultChange_;
  bool hasLineHeader_ = false;
  int firstStopLine_ = 0;
  int firstNoteLine_ = 0;
  LineFault firstFault_;
};

}  // namespace trasomat

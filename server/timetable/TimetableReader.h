#pragma once

#include <string>
#include <string_view>

#include "timetable/Timetable.h"
#include "timetable/TimetableFile.h"

// Fills an empty Timetable from the timetable file in two passes: the first
// collects and numbers the line numbers and station names, the second reads
// stops, times and notes and builds the departure lists.
class TimetableReader {
 public:
  TimetableReader(Timetable& timetable, const std::string& path) : timetable_(timetable), path_(path) {}

  // Empty on success, otherwise the message for the user.
  std::string Read();

 private:
  std::string CollectNames();
  std::string ReadStopsAndNotes();
  void NumberNames();
  void SortDepartures();
  void FindBoardingStops();
  void MoveToEarlierCalls(int32_t line);

  std::string CheckCapture(std::string_view text) const;
  std::string LineError(const char* what) const;
  std::string ReadError() const;

  Timetable& timetable_;
  const std::string& path_;
  TimetableFile file_;
  bool hasLineHeader_ = false;
};

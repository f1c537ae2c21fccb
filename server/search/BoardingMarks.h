#pragma once

#include <cstdint>
#include <vector>

#include "timetable/Routes.h"

// What a pass of a phase boards from: the stations of layer k that are tried,
// each with its time.
class TriedStations {
 public:
  // The time of the station in layer k of the phase when the pass that builds
  // layer k + 1 tries its departures, or -1 when it is not tried.
  virtual int32_t TriedTime(int32_t phase, int32_t k, int32_t station) const = 0;

 protected:
  ~TriedStations() = default;
};

// The boarding marks of a search by layers: per line and phase, 1 + the day
// of the line's last boarding, and a boarding two or more days after it is
// skipped. A boarding before day 2 is never skipped, so the marks are not
// kept while searching: the few boardings on day 2 or later replay the
// line's boardings in search order, pass by pass, remembering each line's
// mark at the end of the passes replayed.
class BoardingMarks {
 public:
  void Prepare(int32_t lineCount);

  // Whether the search skips this boarding of the line: the entry of
  // `station`'s departure list, boarded on boardingDay in the pass of the
  // phase that builds layer `pass`.
  bool Skips(const Routes& routes, const TriedStations& tried, int32_t phase, int32_t pass, int32_t line,
             int32_t station, int32_t entry, int32_t boardingDay);

 private:
  struct Replayed {
    uint32_t search = 0;  // the search it belongs to
    int32_t passes = 0;   // passes replayed
    int32_t mark = 0;     // the mark after them
  };

  uint32_t search_ = 0;
  std::vector<Replayed> replayed_;  // per line and phase
};

#pragma once

#include <cstdint>
#include <vector>

#include "search/Routes.h"
#include "search/TriedStations.h"

namespace trasomat {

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
  bool Skips(const Routes& routes, const TriedStations& tried, Phase phase, int32_t pass, LineIndex line,
             StationIndex station, int32_t entry, int32_t boardingDay);

 private:
  struct Replayed {
    uint32_t search = 0;  // the search it belongs to
    int32_t passes = 0;   // passes replayed
    int32_t mark = 0;     // the mark after them
  };

  uint32_t search_ = 0;
  IndexedVector<LineIndex, Replayed> replayed_[2];  // per phase and line
};

}  // namespace trasomat

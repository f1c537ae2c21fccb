#include "search/FindJourney.h"

#include "search/LayeredSearch.h"

namespace {

thread_local SearchStorage storage;

}  // namespace

int32_t FindJourney(int32_t start, int32_t via, int32_t destination, MinuteOfDay departure,
                    int32_t transfers, const Timetable& timetable, Ride* rides) {
  if (transfers < 0) return -1;
  return LayeredSearch(timetable, start, via, destination, transfers, storage).Run(departure, rides);
}

#include "search/JourneyList.h"

namespace trasomat {

namespace {

// One minute after the journey leaves its start: the departure of the last
// of its first ride's shown stops at the boarding station (normally the
// boarding stop alone). A journey whose boarding stop shows no departure
// leaves the next search where it was.
MinuteOfDay NextDeparture(const Timetable& timetable, const Journey& journey, MinuteOfDay departure) {
  const Ride& first = journey[0];
  for (const StopTime& stop : ShownStops(timetable, first)) {
    if (stop.station == first.boarding && stop.departure != kNoTime) {
      departure = (stop.departure + 1) % kMinutesPerDay;
    }
  }
  return departure;
}

}  // namespace

void ListJourneys(const Timetable& timetable, JourneyQuery query, int32_t count, const JourneySearch& search,
                  const JourneyTaker& take) {
  IndexedVector<LineIndex, bool> beganJourney(timetable.GetLineCount(), false);
  for (int32_t i = 0; i < count; ++i) {
    std::optional<Journey> journey = search(query);
    if (!journey) return;
    LineIndex firstLine = (*journey)[0].line;
    if (beganJourney[firstLine]) return;
    beganJourney[firstLine] = true;
    query.departure = NextDeparture(timetable, *journey, query.departure);
    if (!take(*journey)) return;
  }
}

}  // namespace trasomat

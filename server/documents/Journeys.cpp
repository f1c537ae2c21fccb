#include "documents/Documents.h"
#include "documents/JourneysDocument.h"
#include "search/FindJourney.h"

namespace trasomat {

void SendJourneys(LineSender& socket, const Timetable& timetable, const JourneyQuery& query, int32_t count,
                  const JourneySearch& search) {
  JourneysDocument document(socket, timetable);
  // A peer that has gone ends the list: searching on would be work for nobody.
  ListJourneys(timetable, query, count, search, [&](const Journey& journey) { return document.Add(journey); });
  document.Finish();
}

void SendJourneys(LineSender& socket, const IndexedTimetable& timetable, const JourneyQuery& query, int32_t count,
                  SearchStorage& storage) {
  SendJourneys(socket, timetable.timetable, query, count,
               [&](const JourneyQuery& next) { return FindJourney(timetable, next, storage); });
}

}  // namespace trasomat

#pragma once

#include <cstdint>

#include "documents/LineSender.h"
#include "documents/SharedDocument.h"
#include "search/IndexedTimetable.h"
#include "search/JourneyList.h"
#include "search/SearchStorage.h"
#include "timetable/Timetable.h"

// Two of the three documents the service sends (the third is StationList),
// each followed by the CR LF that SendLine adds. They validate nothing.

namespace trasomat {

// The main page: the file "Trasomat.html" of the current directory when it can
// be read, otherwise the built-in page.
void SendMainPage(LineSender& socket);
// The bytes SendMainPage sends, the CR LF included. The file is read each
// time; while its bytes stay the same, every call shares one document.
SharedDocument GetMainPage();

// <Spojeni> with the journeys ListJourneys lists for the query, up to
// `count` of them, each sent as soon as it is found (JourneysDocument).
// `search` finds each journey: FindJourney, or in tests another search.
void SendJourneys(LineSender& socket, const Timetable& timetable, const JourneyQuery& query, int32_t count,
                  const JourneySearch& search);
// The same with FindJourney, searching in `storage`.
void SendJourneys(LineSender& socket, const IndexedTimetable& timetable, const JourneyQuery& query, int32_t count,
                  SearchStorage& storage);

}  // namespace trasomat

#pragma once

#include <cstdint>

#include "documents/LineSender.h"
#include "search/FindJourney.h"
#include "timetable/Timetable.h"

// Two of the three documents the service sends (the third is StationList),
// each followed by the CR LF that SendLine adds. They validate nothing.

// The main page: the file "Trasomat.html" of the current directory when it can
// be read, otherwise the built-in page.
void SendMainPage(LineSender& socket);

// <Spojeni> with up to `count` journeys, each searched one minute after the
// departure of the one before; stops at the first search without result or
// whose first line already began a journey of the list. Each journey is sent
// as a piece as soon as it is found; once a piece cannot be sent, the search
// ends there and the document is left unfinished. `search` is FindJourney
// but for tests that hold it to another search.
using JourneySearch = int32_t (*)(int32_t start, int32_t via, int32_t destination, MinuteOfDay departure,
                                  int32_t transfers, const Timetable& timetable, Ride* rides);
void SendJourneys(LineSender& socket, const Timetable& timetable, int32_t from, int32_t to,
                  int32_t via, MinuteOfDay departure, int32_t transfers, int32_t count,
                  JourneySearch search = FindJourney);

#pragma once
// The journeys a person is shown. The server lists journeys from a time on,
// each search one minute after the departure of the journey before, so its
// list may hold journeys of no use: one that leaves earlier than another,
// arrives no earlier and has no fewer changes (five journeys that all reach
// the same last train). Those are dropped, and the server is asked again
// from further on to fill the list. The server searches forward only, so the
// journeys before a time are found by asking from earlier and earlier times.
//
// Minutes count from midnight of the day asked for (Clock.h). A list covers
// at most a day: beyond it the same runs come again.

#include <functional>
#include <vector>

#include "AnswerDocuments.h"
#include "Failure.h"
#include "TimedJourney.h"

namespace trasomat::web {

// One search of the server: at most `count` journeys leaving at or after a
// minute of the day (0 to 1439), in the server's order.
using JourneySource = std::function<Result<std::vector<Journey>, Failure>(int minuteOfDay, int count)>;

// The most searches of the server for one list.
inline constexpr int kMostSourceRequests = 8;

// The first `count` journeys leaving at or after `from`, none outdone by
// another one shown.
Result<std::vector<TimedJourney>, Failure> JourneysFrom(const JourneySource& source, int from, int count);

// The last `count` journeys leaving before `before`, none outdone by another
// one shown nor by the first journey at or after `before`.
Result<std::vector<TimedJourney>, Failure> JourneysBefore(const JourneySource& source, int before, int count);

}  // namespace trasomat::web

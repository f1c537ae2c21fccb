#pragma once

#include <optional>

#include "search/Journey.h"
#include "timetable/Timetable.h"

namespace trasomat {

// The search by layers as the rules state it: every departure of every
// station reached is ridden to the end of its line, in the order that
// decides ties. The product's FindJourney must answer exactly like it.
std::optional<Journey> ReferenceFindJourney(const Timetable& timetable, const JourneyQuery& query);

}  // namespace trasomat

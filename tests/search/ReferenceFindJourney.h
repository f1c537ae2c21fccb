#pragma once

#include "search/FindJourney.h"

// The search by layers as the rules state it: every departure of every
// station reached is ridden to the end of its line, in the order that
// decides ties. The product's FindJourney must answer exactly like it.
int32_t ReferenceFindJourney(int32_t start, int32_t via, int32_t destination, MinuteOfDay departure,
                             int32_t transfers, const Timetable& timetable, Ride* rides);

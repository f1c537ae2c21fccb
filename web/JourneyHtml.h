#pragma once
// A journey in the page, compact: departure, arrival, duration and changes;
// then each ride as its line, where and when it is boarded and left, and
// between rides the change with its wait ("přestup Beroun, 6 min"). The
// stops in between and the notes open with a tap.

#include <string>

#include "TimedJourney.h"

namespace trasomat::web {

// Appends the journey as one item of the list of journeys; `number` makes
// its heading's id.
void RenderJourney(std::string& html, const TimedJourney& journey, int number);

// "přestup", "přestupy" or "přestupů" for 1, 2 to 4 and others.
std::string CzechCount(int count, const char* one, const char* few, const char* many);

// "1 h 18 min", "45 min", "2 h".
std::string FormatDuration(int minutes);

}  // namespace trasomat::web

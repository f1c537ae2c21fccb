#pragma once
// The page people use: the search form, and below it the journeys found or a
// message. Plain HTML that works without a script; the script adds
// suggestions to the station fields, a button that swaps start and
// destination, and on narrow screens hides "Přes" behind a button.

#include <optional>
#include <string>
#include <vector>

#include "Failure.h"
#include "JourneyPlanner.h"
#include "SearchForm.h"
#include "TimedJourney.h"

namespace trasomat::web {

struct PageModel {
  SearchFields fields;                                // shown in the form as they stand
  std::optional<Failure> failure;                     // shown above the form
  std::vector<StationChoice> choices;                 // typed names to settle, with links
  std::optional<std::vector<TimedJourney>> journeys;  // set when a search was made
  int time = 0;                                       // the search's minute: journeys from it, or before it
  bool earlier = false;
};

std::string RenderPage(const PageModel& page);

}  // namespace trasomat::web

#pragma once
// The page people use: the search form, and below it the journeys found or a
// message. Plain HTML that works without a script; the script only adds
// suggestions to the station fields.

#include <optional>
#include <string>
#include <vector>

#include "AnswerDocuments.h"
#include "Failure.h"
#include "JourneyPlanner.h"
#include "SearchForm.h"

struct PageModel {
  SearchFields fields;                         // shown in the form as they stand
  std::optional<Failure> failure;              // shown above the results
  std::vector<StationChoice> choices;          // typed names to settle, with links
  std::optional<std::vector<Journey>> journeys;  // set when a search was made
  std::optional<int> departure;                // the search's minute, to mark journeys of the next day
};

std::string RenderPage(const PageModel& page);

// "přestup", "přestupy" or "přestupů" for 1, 2 to 4 and others.
std::string CzechCount(int count, const char* one, const char* few, const char* many);

// "1 h 18 min", "45 min", "2 h".
std::string FormatDuration(int minutes);

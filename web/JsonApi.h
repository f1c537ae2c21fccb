#pragma once
// The JSON documents of the API for other programs, UTF-8.

#include <string>
#include <vector>

#include "AnswerDocuments.h"
#include "Failure.h"

// ["Beroun", "Dobřichovice", ...]
std::string StationsJson(const std::vector<std::string>& names);

// {"journeys": [{"departure", "arrival", "changes", "minutes",
//   "rides": [{"line", "stops": [{"name", "arrival", "departure"}], "notes"}]}]}
// A missing time is null, and so are the minutes when a time is missing.
std::string JourneysJson(const std::vector<Journey>& journeys);

// {"error": "..."}
std::string ErrorJson(const Failure& failure);

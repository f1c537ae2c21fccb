#pragma once
// What a person wants to know of a journey at a glance.

#include <optional>
#include <string>
#include <string_view>

#include "AnswerDocuments.h"

struct JourneySummary {
  std::string departure;       // the first ride's departure from its boarding stop
  std::string arrival;         // the last ride's arrival at its alighting stop
  int changes = 0;             // rides - 1
  std::optional<int> minutes;  // from departure to arrival; nothing when a time is missing
};

JourneySummary Summarize(const Journey& journey);

// Minutes since midnight of "H:MM" or "HH:MM"; hours up to 47, as timetables
// write runs past midnight (24:30). Nothing for any other text.
std::optional<int> ClockMinutes(std::string_view clock);

#pragma once
// What the page shows for a request: the empty form, or the form as sent
// with the journeys found or a message. Names typed without the script's
// suggestions are settled here, "horovice" becoming "Hořovice".

#include "HtmlPage.h"
#include "JourneyPlanner.h"
#include "SearchForm.h"

namespace trasomat::web {

// `now` is the minute of the day that the empty form offers and that a
// search without a time starts from.
PageModel BuildSearchPage(JourneyPlanner& planner, const QueryParameters& parameters, int now);

// 200, or the status of the page's failure: 400 for input to correct, 502
// when the timetable server did not serve.
int PageStatus(const PageModel& page);

}  // namespace trasomat::web

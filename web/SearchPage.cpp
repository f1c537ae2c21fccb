/*
 * Builds the model of the search page from a request's query. BuildSearchPage reads the fields,
 * fills the empty ones with the values they stand for, and searches only when from or to was sent.
 * Search stops at the first failure or at station choices; otherwise it puts the resolved names
 * and the time in the fields and asks the planner for the journeys. PageStatus derives the HTTP
 * status from what the page ends up holding.
 */
#include "SearchPage.h"

#include "Clock.h"
#include "PlannerKeys.h"

namespace trasomat::web {

namespace {

void Search(JourneyPlanner& planner, PageModel& page, int now) {
  Result<SearchForm, Failure> checked = CheckSearchFields(page.fields);
  if (!checked) {
    page.failure = checked.GetError();
    return;
  }
  SearchForm& form = *checked;
  Result<std::vector<StationChoice>, Failure> open = planner.ResolveNames(form);
  if (!open) {
    page.failure = open.GetError();
    return;
  }
  // A non-empty list means some name matched no station or several, so the page asks the person to
  // choose instead of listing journeys.
  if (!open->empty()) {
    page.choices = std::move(*open);
    return;
  }
  CopyStationNames(form, page.fields);
  // The time as the list reads it: "705" becomes "7:05".
  page.time = form.departure.value_or(now);
  page.fields.time = FormatAskedTime(page.time);
  page.earlier = form.earlier;
  Result<std::vector<TimedJourney>, Failure> journeys = planner.Search(form, page.time);
  if (!journeys) {
    page.failure = journeys.GetError();
    return;
  }
  page.journeys = std::move(*journeys);
}

}  // namespace

PageModel BuildSearchPage(JourneyPlanner& planner, const QueryParameters& parameters, int now) {
  PageModel page;
  page.fields = ReadSearchFields(parameters);
  // A key sent with an empty value still counts, so "?from=" searches and reports the empty
  // station.
  const bool searching = parameters.count(FormKey::kFrom) != 0 || parameters.count(FormKey::kTo) != 0;
  // Empty fields show the values they stand for.
  if (page.fields.time.empty()) page.fields.time = FormatClock(now);
  if (page.fields.changes.empty()) page.fields.changes = std::to_string(kDefaultChanges);
  if (page.fields.count.empty()) page.fields.count = std::to_string(kDefaultCount);
  // Runs after the defaults are filled in, so a search without a time goes on from the formatted
  // `now`.
  if (searching) Search(planner, page, now);
  return page;
}

int PageStatus(const PageModel& page) {
  if (page.failure) return page.failure->status;
  // Station choices are input to correct, hence 400 even without a failure.
  return page.choices.empty() ? 200 : kBadRequest;
}

}  // namespace trasomat::web

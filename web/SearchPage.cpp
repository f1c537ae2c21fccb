#include "SearchPage.h"

namespace {

void Search(JourneyPlanner& planner, PageModel& page) {
  OrFailure<SearchForm> checked = CheckSearchFields(page.fields);
  if (Failure* failure = std::get_if<Failure>(&checked)) {
    page.failure = std::move(*failure);
    return;
  }
  SearchForm& form = std::get<SearchForm>(checked);
  OrFailure<std::vector<StationChoice>> open = planner.ResolveNames(form);
  if (Failure* failure = std::get_if<Failure>(&open)) {
    page.failure = std::move(*failure);
    return;
  }
  if (!std::get<std::vector<StationChoice>>(open).empty()) {
    page.choices = std::move(std::get<std::vector<StationChoice>>(open));
    return;
  }
  // The form shows the stations the typed names stood for.
  page.fields.from = form.from;
  page.fields.to = form.to;
  page.fields.via = form.via;
  page.departure = form.departure;
  OrFailure<std::vector<Journey>> journeys = planner.Search(form);
  if (Failure* failure = std::get_if<Failure>(&journeys)) {
    page.failure = std::move(*failure);
    return;
  }
  page.journeys = std::move(std::get<std::vector<Journey>>(journeys));
}

}  // namespace

PageModel BuildSearchPage(JourneyPlanner& planner, const QueryParameters& parameters, const std::string& now) {
  PageModel page;
  page.fields = ReadSearchFields(parameters);
  const bool searching = parameters.count("from") != 0 || parameters.count("to") != 0;
  // Empty fields show the values they stand for.
  if (!searching) page.fields.time = now;
  if (page.fields.changes.empty()) page.fields.changes = std::to_string(kDefaultChanges);
  if (page.fields.count.empty()) page.fields.count = std::to_string(kDefaultCount);
  if (searching) Search(planner, page);
  return page;
}

int PageStatus(const PageModel& page) {
  if (page.failure) return page.failure->status;
  return page.choices.empty() ? 200 : kBadRequest;
}

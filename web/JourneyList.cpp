#include "JourneyList.h"

#include <algorithm>
#include <optional>
#include <span>

#include "Clock.h"

namespace trasomat::web {

namespace {

// The first stretch of time before a time that is searched, in minutes;
// it grows fourfold until the list is full or a whole day is searched.
constexpr int kFirstStretch = 60;
constexpr int kStretchGrowth = 4;

// The most journeys one search asks the server for. The first search asks
// for one more than the list shows; each further one for twice as many as
// the one before, since journeys were dropped: on a line that feeds a rare
// train most are.
constexpr int kMostPerSearch = 32;

using Journeys = std::vector<TimedJourney>;

// The searches of one list, counted.
class SourceRequests {
 public:
  // The first search asks for `count` journeys.
  SourceRequests(const JourneySource& source, int count) : source_(source), count_(std::min(count, kMostPerSearch)) {}

  bool AreLeft() const { return made_ < kMostSourceRequests; }

  // The journeys leaving at or after `from`, placed in time; none when no
  // journey is left.
  Result<Journeys, Failure> From(int from) {
    ++made_;
    Result<std::vector<Journey>, Failure> found = source_(TimeOfDay(from), count_);
    count_ = std::min(2 * count_, kMostPerSearch);
    if (!found) return Fail(found.GetError());
    Journeys placed;
    int earliest = from;
    for (Journey& journey : *found) {
      placed.push_back(PlaceJourney(std::move(journey), earliest));
      earliest = placed.back().departure + 1;
    }
    return placed;
  }

 private:
  const JourneySource& source_;
  int count_;
  int made_ = 0;
};

// The journeys that no later one outdoes, in their order.
std::vector<const TimedJourney*> Kept(const Journeys& journeys) {
  std::vector<const TimedJourney*> kept;
  for (auto journey = journeys.begin(); journey != journeys.end(); ++journey) {
    const bool outdone = std::any_of(std::next(journey), journeys.end(),
                                     [&](const TimedJourney& later) { return IsOutdoneBy(*journey, later); });
    if (!outdone) kept.push_back(&*journey);
  }
  return kept;
}

// How many kept journeys leave before `end` and are settled: the journey
// after them is known too, so no later one outdoes them.
long SettledBefore(const Journeys& journeys, int end) {
  const std::vector<const TimedJourney*> kept = Kept(journeys);
  return std::count_if(kept.begin(), kept.end(), [&](const TimedJourney* journey) {
    return journey->departure < end && journey != &journeys.back();
  });
}

// The kept journeys that leave from `from` up to `end`.
std::vector<const TimedJourney*> KeptLeaving(const Journeys& journeys, int from, int end) {
  std::vector<const TimedJourney*> kept = Kept(journeys);
  std::erase_if(kept,
                [&](const TimedJourney* journey) { return journey->departure < from || journey->departure >= end; });
  return kept;
}

Journeys Copies(std::span<const TimedJourney* const> journeys) {
  Journeys copied;
  for (const TimedJourney* journey : journeys) copied.push_back(*journey);
  return copied;
}

void Append(Journeys& journeys, Journeys more) {
  journeys.insert(journeys.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Every journey leaving from `from` up to `until`, and with `withNext` the
// first one after. Nothing when the searches ran out before `until`.
Result<std::optional<Journeys>, Failure> Stretch(SourceRequests& requests, int from, int until, bool withNext) {
  Journeys journeys;
  int next = from;
  while (requests.AreLeft()) {
    Result<Journeys, Failure> more = requests.From(next);
    if (!more) return Fail(more.GetError());
    if (more->empty()) return std::optional(std::move(journeys));
    for (TimedJourney& journey : *more) {
      const bool beyond = journey.departure >= until;
      if (!beyond || withNext) journeys.push_back(std::move(journey));
      if (beyond) return std::optional(std::move(journeys));
    }
    next = journeys.back().departure + 1;
  }
  return std::optional<Journeys>();
}

}  // namespace

Result<std::vector<TimedJourney>, Failure> JourneysFrom(const JourneySource& source, int from, int count) {
  // One more than shown, so that the last one shown is settled.
  SourceRequests requests(source, count + 1);
  const int end = from + kMinutesPerDay;
  Journeys fetched;
  int next = from;
  while (requests.AreLeft() && next < end && SettledBefore(fetched, end) < count) {
    Result<Journeys, Failure> more = requests.From(next);
    if (!more) return Fail(more.GetError());
    if (more->empty()) break;
    next = more->back().departure + 1;
    Append(fetched, std::move(*more));
  }
  const std::vector<const TimedJourney*> shown = KeptLeaving(fetched, from, end);
  return Copies(std::span(shown).first(std::min(shown.size(), static_cast<std::size_t>(count))));
}

Result<std::vector<TimedJourney>, Failure> JourneysBefore(const JourneySource& source, int before, int count) {
  SourceRequests requests(source, count + 1);
  const int start = before - kMinutesPerDay;
  Journeys fetched;  // every journey from `covered` on, and the first one after `before`
  int covered = before;
  for (int stretch = kFirstStretch; covered > start; stretch *= kStretchGrowth) {
    const int from = std::max(start, before - stretch);
    Result<std::optional<Journeys>, Failure> earlier = Stretch(requests, from, covered, covered == before);
    if (!earlier) return Fail(earlier.GetError());
    // Searches that ran out leave a gap; the list ends where it is complete.
    if (!*earlier) break;
    Append(**earlier, std::move(fetched));
    fetched = std::move(**earlier);
    covered = from;
    if (static_cast<int>(KeptLeaving(fetched, start, before).size()) >= count) break;
  }
  const std::vector<const TimedJourney*> shown = KeptLeaving(fetched, start, before);
  return Copies(std::span(shown).last(std::min(shown.size(), static_cast<std::size_t>(count))));
}

}  // namespace trasomat::web

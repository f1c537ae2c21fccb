/*
 * Turns the model's stop times into runs. BuildRuns sorts stop times by trip and sequence and
 * sorts frequencies by trip. It then walks each trip's block of rows, completes the block's times
 * through CompleteTripTimes, and makes either one run for the trip or one run per headway of its
 * frequencies. Frequency runs are charged against a budget of stop lines before they are made.
 * Runs hold only index ranges into model.stopTimes, so that vector must not be reordered once runs
 * exist. VisitCalledStops later walks those ranges.
 */
#include "gtfs/Runs.h"

#include <algorithm>
#include <span>

#include "gtfs/GtfsTime.h"
#include "gtfs/TripTimes.h"

namespace trasomat::gtfs {

namespace {

std::string Where(const GtfsModel& model, const StopTimeRow& first) {
  return "trip " + model.trips[first.trip].id + " at stop_times.txt, row " + std::to_string(first.row);
}

// The stop lines that the runs of frequency trips write, counted before the
// runs are made so that a few rows of frequencies.txt cannot make millions.
class FrequencyStopBudget {
 public:
  explicit FrequencyStopBudget(uint64_t maxStops) : maxStops_(maxStops) {}

  Result<void> Spend(const Frequency& frequency, uint64_t stopsPerRun) {
    // 12 runs of a 20-stop trip add 240 stop lines; the total spans every frequency row of every
    // trip.
    stops_ += CountRuns(frequency) * stopsPerRun;
    if (stops_ <= maxStops_) return {};
    return Fail("frequencies.txt, row " + std::to_string(frequency.row) + ": the runs of frequency trips would write " +
                FormatCount(stops_) + " stop lines up to here, more than " + FormatCount(maxStops_) +
                " (--max-frequency-stops raises the limit)");
  }

 private:
  const uint64_t maxStops_;
  uint64_t stops_ = 0;
};

// The runs of a frequencies.txt trip: one each headway from start while
// before end, its first departure moved to the run's start.
Result<void> AddFrequencyRuns(const GtfsModel& model, const Run& trip, std::span<const Frequency> frequencies,
                              FrequencyStopBudget& budget, std::vector<Run>& runs, Report& report) {
  // The run's length, from its first departure to its last arrival, is the same for each run. The
  // trip's times must already be completed.
  const int32_t duration = model.stopTimes[trip.end - 1].arrival - trip.firstDeparture;
  for (const Frequency& frequency : frequencies) {
    // A frequency row is charged in full before its runs are made, including runs later skipped as
    // too late.
    if (Result<void> spent = budget.Spend(frequency, trip.end - trip.begin); !spent) return spent;
    for (int32_t start = frequency.start; start < frequency.end; start += frequency.headway) {
      // A run whose last arrival would pass kLatestSeconds is dropped; every such case adds to one
      // warning kind.
      if (start + duration > kLatestSeconds) {
        report.Warn({"frequency run skipped", "frequency runs skipped", ": later than a week"},
                    Where(model, model.stopTimes[trip.begin]));
        continue;
      }
      // The offset moves every time of the trip so that its first departure lands on `start`. A
      // trip first departing at 28,800 s, run at start 30,600, gets offset 1,800.
      runs.push_back(Run{trip.trip, start - trip.firstDeparture, trip.begin, trip.end, start});
    }
  }
  return {};
}

}  // namespace

Result<std::vector<Run>> BuildRuns(GtfsModel& model, uint64_t maxFrequencyStops, Report& report) {
  std::vector<StopTimeRow>& rows = model.stopTimes;
  // The sort is stable, so rows with an equal trip and sequence keep their file order.
  std::stable_sort(rows.begin(), rows.end(), [](const StopTimeRow& a, const StopTimeRow& b) {
    return a.trip != b.trip ? a.trip < b.trip : a.sequence < b.sequence;
  });
  // Sorting by trip makes each trip's frequencies one contiguous range, which lower_bound and
  // upper_bound find below.
  std::vector<Frequency>& frequencies = model.frequencies;
  std::stable_sort(frequencies.begin(), frequencies.end(),
                   [](const Frequency& a, const Frequency& b) { return a.trip < b.trip; });

  std::vector<Run> runs;
  FrequencyStopBudget budget(maxFrequencyStops);
  uint64_t interpolated = 0;
  // Trips come in ascending order, so each search starts where the previous range ended and
  // `frequency` only moves forward.
  auto frequency = frequencies.begin();
  for (size_t begin = 0, end = 0; begin < rows.size(); begin = end) {
    const int32_t trip = rows[begin].trip;
    while (end < rows.size() && rows[end].trip == trip) ++end;
    const auto firstFrequency =
        std::lower_bound(frequency, frequencies.end(), trip, [](const Frequency& f, int32_t t) { return f.trip < t; });
    frequency = std::upper_bound(firstFrequency, frequencies.end(), trip,
                                 [](int32_t t, const Frequency& f) { return t < f.trip; });

    std::span<StopTimeRow> stops(rows.begin() + static_cast<ptrdiff_t>(begin), end - begin);
    // A trip whose times cannot be completed gets a warning and no run. interpolated gathers the
    // filled-in stop times of all trips.
    if (const std::optional<CountedWords> problem = CompleteTripTimes(stops, interpolated)) {
      report.Warn(*problem, Where(model, stops.front()));
      continue;
    }
    // The trip as timed in the feed: offset 0, with the first departure taken from the completed
    // times.
    const Run whole{trip, 0, static_cast<uint32_t>(begin), static_cast<uint32_t>(end), stops.front().departure};
    if (firstFrequency == frequency) {
      runs.push_back(whole);
    } else if (Result<void> added = AddFrequencyRuns(
                   model, whole, std::span<const Frequency>(firstFrequency, frequency), budget, runs, report);
               !added) {
      return Fail(added.GetError());
    }
  }
  // Warn ignores a count of 0, so a feed with nothing interpolated shows no warning.
  report.Warn({"stop time", "stop times", " interpolated between timed stops"}, {}, interpolated);
  // The sort is stable, so runs leaving at the same second keep trip order, and one trip's
  // frequency runs keep their start order.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const Run& a, const Run& b) { return a.firstDeparture < b.firstDeparture; });
  return runs;
}

void VisitCalledStops(const GtfsModel& model, const Run& run,
                      const std::function<void(const StopTimeRow& stop, bool first, bool last)>& visit) {
  const std::span<const StopTimeRow> stops(model.stopTimes.data() + run.begin, run.end - run.begin);
  const CarryingStops carrying = *FindCarryingStops(stops);
  for (size_t i = carrying.first; i <= carrying.last; ++i) {
    if (!IsPassedOnly(stops[i])) visit(stops[i], i == carrying.first, i == carrying.last);
  }
}

void VisitCalledStops(const GtfsModel& model, const std::vector<Run>& runs,
                      const std::function<void(const Trip& trip, const StopTimeRow& stop)>& visit) {
  // All runs of one trip share its rows, so the first run seen stands for the rest and the trip's
  // stops are visited once.
  std::vector<bool> tripSeen(model.trips.size(), false);
  for (const Run& run : runs) {
    if (tripSeen[static_cast<size_t>(run.trip)]) continue;
    tripSeen[static_cast<size_t>(run.trip)] = true;
    const Trip& trip = model.trips[static_cast<size_t>(run.trip)];
    VisitCalledStops(model, run, [&](const StopTimeRow& stop, bool /*first*/, bool /*last*/) { visit(trip, stop); });
  }
}

}  // namespace trasomat::gtfs

#include "gtfs/GtfsConverter.h"

#include <memory>
#include <unordered_set>

#include "gtfs/FeedTables.h"
#include "gtfs/Runs.h"
#include "gtfs/ServiceCalendar.h"
#include "gtfs/StationNames.h"
#include "gtfs/TimetableWriter.h"

namespace {

std::string ReadFeed(const ConvertOptions& options, GtfsModel& model, Report& report) {
  std::string error;
  std::unique_ptr<Feed> feed = Feed::Open(options.feedPath, error);
  if (!feed) return error;
  std::unordered_set<std::string> services;
  if (error = ReadAgencies(*feed, model); !error.empty()) return error;
  if (error = ReadRunningServices(*feed, options.date, services); !error.empty()) return error;
  if (error = ReadRoutes(*feed, options, model); !error.empty()) return error;
  if (error = ReadTrips(*feed, services, model); !error.empty()) return error;
  if (error = ReadFrequencies(*feed, model); !error.empty()) return error;
  if (error = ReadStops(*feed, model); !error.empty()) return error;
  return ReadStopTimes(*feed, model, report);
}

void ReportTextChanges(const TextChanges& changes, Report& report) {
  report.Warn("characters that Windows-1250 lacks, transliterated", {}, changes.transliterated);
  report.Warn("characters without a Latin form, written as U+code", {}, changes.codes);
  report.Warn("bytes that are not UTF-8, read as Latin-1", {}, changes.notUtf8);
  report.Warn("characters the loader would misread (< > & \" +), replaced by look-alikes", {}, changes.replaced);
  report.Warn("texts longer than 4095 bytes, cut", {}, changes.cut);
}

size_t CountStations(const std::vector<std::string>& names) {
  std::unordered_set<std::string> distinct;
  for (const std::string& name : names) {
    if (!name.empty()) distinct.insert(name);
  }
  return distinct.size();
}

size_t CountTrips(const std::vector<Run>& runs) {
  std::unordered_set<int32_t> trips;
  for (const Run& run : runs) trips.insert(run.trip);
  return trips.size();
}

}  // namespace

std::string ConvertFeed(const ConvertOptions& options, Report& report) {
  GtfsModel model;
  if (std::string error = ReadFeed(options, model, report); !error.empty()) return error;
  const std::vector<Run> runs = BuildRuns(model, report);
  if (runs.empty()) {
    return "no trip runs on " + options.date.text + " (of " + std::to_string(model.tripsInFeed) +
           " trips in the feed; see --date, --agency and --route-type)";
  }

  TextConverter text;
  const std::vector<std::string> stationNames = NameStations(model, runs, text, report);
  const std::vector<std::string> numbers = NumberRuns(model, runs, text);
  const RunNotes notes(model, runs, text);
  const TimetableContent content{model, runs, numbers, stationNames, notes,
                                 text.Convert("Převedeno z GTFS na den " + options.date.text, TextUse::kNote)};
  uint64_t stopLines = 0;
  if (std::string error = WriteTimetable(options.outputPath, content, stopLines); !error.empty()) return error;

  ReportTextChanges(text.Changes(), report);
  report.PrintWarnings();
  report.Print(options.outputPath + ": " + std::to_string(runs.size()) + " lines (one per vehicle run), " +
               std::to_string(stopLines) + " stops, " + std::to_string(CountStations(stationNames)) +
               " stations; trips running on " + options.date.text + ": " + std::to_string(CountTrips(runs)) +
               " of " + std::to_string(model.tripsInFeed) + "; rows of stop_times.txt: " +
               std::to_string(model.stopTimesInFeed));
  return {};
}

/*
 * Runs one conversion: opens the feed, reads the services running on the date, then reads each
 * table into a GtfsModel in a fixed order and builds the runs. Station names, run numbers, notes,
 * change times and the heading all go through one TextConverter, whose tallied changes are
 * reported once the timetable is written. Any failure returns at once with its message, so nothing
 * is printed for a conversion that failed. Warnings are printed before the summary lines.
 */
#include "gtfs/GtfsConverter.h"

#include <map>
#include <memory>
#include <unordered_set>

#include "gtfs/ChangeTimes.h"
#include "gtfs/FeedTables.h"
#include "gtfs/Runs.h"
#include "gtfs/ServiceCalendar.h"
#include "gtfs/StationNames.h"
#include "gtfs/TimetableWriter.h"

namespace trasomat::gtfs {

namespace {

Result<void> ReadFeed(const ConvertOptions& options, GtfsModel& model, Report& report) {
  Result<std::unique_ptr<Feed>> opened = Feed::Open(options.feedPath, options.limits.unpackRatio);
  if (!opened) return Fail(opened.GetError());
  const Feed& feed = **opened;
  // The running services are read before any table because ReadTrips needs them to keep only the
  // trips of the date.
  Result<std::unordered_set<std::string>> services = ReadRunningServices(feed, options.date);
  if (!services) return Fail(services.GetError());
  // The tables are read in the order FeedTables.h requires, since later tables look up ids that
  // earlier ones indexed.
  if (Result<void> read = ReadAgencies(feed, model); !read) return read;
  if (Result<void> read = ReadRoutes(feed, options, model); !read) return read;
  if (Result<void> read = ReadTrips(feed, *services, model); !read) return read;
  if (Result<void> read = ReadFrequencies(feed, options.limits.frequencyRuns, model); !read) return read;
  if (Result<void> read = ReadStops(feed, model); !read) return read;
  if (Result<void> read = ReadTransfers(feed, model, report); !read) return read;
  return ReadStopTimes(feed, model, report);
}

// Each kind of text change gets a warning with its count, in singular or plural words.
void ReportTextChanges(const TextChanges& changes, Report& report) {
  report.Warn({"character", "characters", " that Windows-1250 lacks, transliterated"}, {},
              changes.transliteration.transliterated);
  report.Warn({"character", "characters", " without a Latin form, written as U+code"}, {},
              changes.transliteration.codes);
  report.Warn({"byte that is", "bytes that are", " not UTF-8, read as Latin-1"}, {}, changes.transliteration.notUtf8);
  report.Warn({"character", "characters", " the loader would misread (< > & \" +), replaced by look-alikes"}, {},
              changes.replaced);
  report.Warn({"text", "texts", " longer than 4095 bytes, cut"}, {}, changes.cut);
}

// Several stops may share a station name, so each distinct name is counted once; empty names are
// left out.
size_t CountStations(const std::vector<std::string>& names) {
  std::unordered_set<std::string> distinct;
  for (const std::string& name : names) {
    if (!name.empty()) distinct.insert(name);
  }
  return distinct.size();
}

// Several runs can come from one trip through frequencies.txt, so trips are counted by their
// distinct ids.
size_t CountTrips(const std::vector<Run>& runs) {
  std::unordered_set<int32_t> trips;
  for (const Run& run : runs) trips.insert(run.trip);
  return trips.size();
}

// The stations of one source and how many of them have each time:
// "430 stations from transfers.txt (40 of 0 min, 380 of 3 min, 10 of 5 min)".
std::string DescribeSource(const std::map<int, uint64_t>& stationsByMinutes, const CountedWords& words) {
  uint64_t stations = 0;
  std::string split;
  for (const auto& [minutes, count] : stationsByMinutes) {
    stations += count;
    split += split.empty() ? " (" : ", ";
    split += FormatCount(count);
    split += " of ";
    split += std::to_string(minutes);
    split += " min";
  }
  // An empty map gives no parentheses at all, for example "0 stations from transfers.txt".
  if (!split.empty()) split += ')';
  return Count(stations, words) + split;
}

std::string DescribeChangeTimes(const ChangeTimes& times) {
  // Ends with how many stations got a time of their own, taken from the size of times.stations
  // rather than from the sums of the sources.
  return "change times: " + DescribeSource(times.fromTransfers, {"station", "stations", " from transfers.txt"}) + ", " +
         DescribeSource(times.fromWalks,
                        {"from the walk between its platforms", "from the walk between their platforms"}) +
         ", " + FormatCount(times.fromDefault) + " the default of " + std::to_string(times.defaultMinutes) + " min; " +
         Count(times.stations.size(), {"station with a time of its own", "stations with a time of their own"});
}

}  // namespace

Result<void> ConvertFeed(const ConvertOptions& options, Report& report) {
  GtfsModel model;
  if (Result<void> read = ReadFeed(options, model, report); !read) return read;
  Result<std::vector<Run>> built = BuildRuns(model, options.limits.frequencyStops, report);
  if (!built) return Fail(built.GetError());
  const std::vector<Run>& runs = *built;
  // No runs is a failure, and its message gives the trip count of the whole feed so the user can
  // tell a wrong date from a wrong filter.
  if (runs.empty()) {
    return Fail("no trip runs on " + options.date.text + " (of " +
                Count(model.tripsInFeed, {"trip", "trips", " in the feed"}) +
                "; see --date, --agency and --route-type)");
  }

  TextConverter text;
  // All four derivations share `text`, so the changes it tallies cover every converted string, the
  // heading included.
  const std::vector<std::string> stationNames = NameStations(model, runs, text, report);
  const std::vector<std::string> numbers = NumberRuns(model, runs, text);
  const RunNotes notes(model, runs, text);
  const ChangeTimes changeTimes = FindChangeTimes(model, runs, stationNames, options.changeMinutes, report);
  const TimetableContent content{
      .model = model,
      .runs = runs,
      .numbers = numbers,
      .stationNames = stationNames,
      .notes = notes,
      .changeTimes = changeTimes,
      .heading = text.Convert("Převedeno z GTFS na den " + options.date.text, TextUse::kNote)};
  // The number of stop lines written goes into the summary below.
  Result<uint64_t> stopLines = WriteTimetable(options.outputPath, content);
  if (!stopLines) return Fail(stopLines.GetError());

  // Text changes are only reported after the file has been written, since a failed write returns
  // above.
  ReportTextChanges(text.GetChanges(), report);
  report.PrintWarnings();
  report.Print(options.outputPath + ": " + Count(runs.size(), {"line", "lines", " (one per vehicle run)"}) + ", " +
               Count(*stopLines, {"stop", "stops"}) + ", " +
               Count(CountStations(stationNames), {"station", "stations"}) + "; trips running on " + options.date.text +
               ": " + FormatCount(CountTrips(runs)) + " of " + FormatCount(model.tripsInFeed) +
               "; rows of stop_times.txt: " + FormatCount(model.stopTimesInFeed));
  // A default of 0 minutes switches change times off, so this line is left out.
  if (changeTimes.defaultMinutes > 0) report.Print(DescribeChangeTimes(changeTimes));
  return {};
}

}  // namespace trasomat::gtfs

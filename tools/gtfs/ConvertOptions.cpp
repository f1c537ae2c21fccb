/*
 * Reads the command line into ConvertOptions. kOptions pairs each option name with a function that
 * checks one value and writes it into the options. ParseArguments walks the arguments keeping the
 * last option seen and how many values it has taken. Arguments that no option takes are positional
 * and must be the feed and the output file. The first error stops parsing with its message.
 */
#include "gtfs/ConvertOptions.h"

#include <limits>
#include <optional>
#include <string_view>

#include "common/text/DecimalNumber.h"
#include "gtfs/ChangeTimes.h"

namespace trasomat::gtfs {

// ParseArguments has no entry for --help or --version, so either one, given to it, fails as an
// unknown option.
const char* const kUsage =
    "usage: trasomat-gtfs FEED OUT.xml --date YYYYMMDD [--agency ID...] [--route-type N...]\n"
    "                     [--change-minutes N] [--max-unpack-ratio N] [--max-frequency-runs N]\n"
    "                     [--max-frequency-stops N]\n"
    "       trasomat-gtfs --help | --version\n"
    "Converts a GTFS feed into a timetable file of the runs on one service date.\n"
    "  FEED is a GTFS zip file or a folder; OUT.xml the timetable to write (Windows-1250).\n"
    "  --date YYYYMMDD          the service date whose runs are written\n"
    "  --agency ID...           only the runs of these agencies (agency_id)\n"
    "  --route-type N...        only the runs of routes of these types (route_type)\n"
    "  --change-minutes N       the change time of a station that transfers.txt and the\n"
    "                           positions of its platforms say nothing about (default 2;\n"
    "                           0 writes no change times)\n"
    "  --max-unpack-ratio N     a file of a zip may unpack to N times its packed size (100)\n"
    "  --max-frequency-runs N   the runs that frequencies.txt may make (1000000)\n"
    "  --max-frequency-stops N  the stop lines that those runs may write (20000000)\n"
    "Exit status: 1 for a feed that cannot be converted, 2 for a wrong argument.\n";

namespace {

// Any argument starting with "--" counts as an option, so no value can begin with "--".
bool IsOption(std::string_view argument) { return argument.starts_with("--"); }

// Sets the number an option names, or fails saying what it wants.
template <typename Number>
Result<void> TakeWhole(std::string_view option, std::string_view value, Number least, Number most, Number& target) {
  // For example, --change-minutes 1441 fails with "wants a whole number from 0 to 1440, not 1441".
  std::optional<Number> number = ParseWhole(value, least, most);
  if (!number) {
    return Fail(std::string(option) + " wants a whole number from " + std::to_string(least) + " to " +
                std::to_string(most) + ", not " + std::string(value));
  }
  target = *number;
  return {};
}

template <typename Number>
Result<void> TakeWholeAtLeastOne(std::string_view option, std::string_view value, Number& target) {
  // From 1 up to the largest value of the target's type.
  return TakeWhole<Number>(option, value, 1, std::numeric_limits<Number>::max(), target);
}

struct Option {
  std::string_view name;
  // Called once per value, with the option's name for its messages.
  bool takesManyValues;  // every value up to the next option, not just one
  Result<void> (*take)(std::string_view name, std::string_view value, ConvertOptions& options);
};

// Every option the tool knows and how its value is read.
constexpr Option kOptions[] = {
    {"--date", false,
     [](std::string_view, std::string_view value, ConvertOptions& options) -> Result<void> {
       std::optional<ServiceDate> date = ParseServiceDate(value);
       if (!date) return Fail("--date wants a date YYYYMMDD, not " + std::string(value));
       options.date = *date;
       return {};
     }},
    {"--agency", true,
     [](std::string_view, std::string_view value, ConvertOptions& options) -> Result<void> {
       // Every value is kept as given, including duplicates.
       options.agencies.emplace_back(value);
       return {};
     }},
    {"--route-type", true,
     [](std::string_view, std::string_view value, ConvertOptions& options) -> Result<void> {
       // Any whole number that fits in an int is taken, with no range check.
       std::optional<int> type = ParseWhole<int>(value);
       if (!type) return Fail("--route-type wants a number, not " + std::string(value));
       options.routeTypes.push_back(*type);
       return {};
     }},
    {"--change-minutes", false,
     [](std::string_view name, std::string_view value, ConvertOptions& options) {
       return TakeWhole(name, value, 0, kMaxChangeMinutes, options.changeMinutes);
     }},
    {"--max-unpack-ratio", false,
     [](std::string_view name, std::string_view value, ConvertOptions& options) {
       return TakeWholeAtLeastOne(name, value, options.limits.unpackRatio);
     }},
    {"--max-frequency-runs", false,
     [](std::string_view name, std::string_view value, ConvertOptions& options) {
       return TakeWholeAtLeastOne(name, value, options.limits.frequencyRuns);
     }},
    {"--max-frequency-stops", false,
     [](std::string_view name, std::string_view value, ConvertOptions& options) {
       return TakeWholeAtLeastOne(name, value, options.limits.frequencyStops);
     }},
};

// Nothing for an option the tool does not know.
const Option* FindOption(std::string_view name) {
  // Names must match exactly, so "--date=20240101" is unknown.
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

}  // namespace

// --agency and --route-type take every value up to the next option, and may
// also be repeated; the others take one.
Result<ConvertOptions> ParseArguments(int argc, const char* const* argv) {
  ConvertOptions options;
  std::vector<std::string_view> positional;
  const Option* option = nullptr;
  int valuesTaken = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (IsOption(argument)) {
      const Option* named = FindOption(argument);
      if (named == nullptr) return Fail("unknown option " + std::string(argument));
      // An option followed straight away by another option has no value.
      if (option != nullptr && valuesTaken == 0) return Fail(std::string(option->name) + " wants a value");
      option = named;
      valuesTaken = 0;
    } else if (option != nullptr && (valuesTaken == 0 || option->takesManyValues)) {
      if (Result<void> taken = option->take(option->name, argument, options); !taken) return Fail(taken.GetError());
      ++valuesTaken;
    } else {
      positional.push_back(argument);
    }
  }
  // The last option on the line must also have taken a value.
  if (option != nullptr && valuesTaken == 0) return Fail(std::string(option->name) + " wants a value");
  if (positional.size() != 2) return Fail("wants a feed and an output file");
  // An empty date text is taken to mean that --date was never given.
  if (options.date.text.empty()) return Fail("wants --date YYYYMMDD");
  options.feedPath = positional[0];
  options.outputPath = positional[1];
  return options;
}

}  // namespace trasomat::gtfs

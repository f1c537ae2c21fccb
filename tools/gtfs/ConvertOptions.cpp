#include "gtfs/ConvertOptions.h"

#include <limits>
#include <optional>
#include <string_view>

#include "common/text/DecimalNumber.h"
#include "gtfs/ChangeTimes.h"

const char* const kUsage =
    "usage: trasomat-gtfs FEED OUT.xml --date YYYYMMDD [--agency ID...] [--route-type N...]\n"
    "                     [--change-minutes N] [--max-unpack-ratio N] [--max-frequency-runs N]\n"
    "                     [--max-frequency-stops N]\n"
    "  FEED is a GTFS zip file or a folder; OUT.xml the timetable to write (Windows-1250).\n"
    "  --change-minutes: the change time of a station that transfers.txt and the positions of\n"
    "  its platforms say nothing about (default 2; 0 writes no change times).\n";

namespace {

bool IsOption(std::string_view argument) { return argument.starts_with("--"); }

bool TakesManyValues(std::string_view option) { return option == "--agency" || option == "--route-type"; }

bool IsKnownOption(std::string_view option) {
  return TakesManyValues(option) || option == "--date" || option == "--change-minutes" ||
         option == "--max-unpack-ratio" || option == "--max-frequency-runs" || option == "--max-frequency-stops";
}

// Sets the number an option names, or fails saying what it wants.
template <typename Number>
Result<void> TakeWhole(std::string_view option, std::string_view value, Number least, Number most, Number& target) {
  std::optional<Number> number = ParseWhole(value, least, most);
  if (!number) {
    return Fail(std::string(option) + " wants a whole number from " + std::to_string(least) + " to " +
                std::to_string(most) + ", not " + std::string(value));
  }
  target = *number;
  return {};
}

Result<void> TakeValue(std::string_view option, std::string_view value, ConvertOptions& options) {
  FeedLimits& limits = options.limits;
  if (option == "--date") {
    std::optional<ServiceDate> date = ParseServiceDate(value);
    if (!date) return Fail("--date wants a date YYYYMMDD, not " + std::string(value));
    options.date = *date;
  } else if (option == "--agency") {
    options.agencies.emplace_back(value);
  } else if (option == "--route-type") {
    std::optional<int> type = ParseWhole<int>(value);
    if (!type) return Fail("--route-type wants a number, not " + std::string(value));
    options.routeTypes.push_back(*type);
  } else if (option == "--change-minutes") {
    return TakeWhole(option, value, 0, kMaxChangeMinutes, options.changeMinutes);
  } else if (option == "--max-unpack-ratio") {
    return TakeWhole(option, value, 1u, std::numeric_limits<uint32_t>::max(), limits.unpackRatio);
  } else if (option == "--max-frequency-runs") {
    return TakeWhole<uint64_t>(option, value, 1, std::numeric_limits<uint64_t>::max(), limits.frequencyRuns);
  } else {
    return TakeWhole<uint64_t>(option, value, 1, std::numeric_limits<uint64_t>::max(), limits.frequencyStops);
  }
  return {};
}

}  // namespace

// --agency and --route-type take every value up to the next option, and may
// also be repeated; the others take one.
Result<ConvertOptions> ParseArguments(int argc, const char* const* argv) {
  ConvertOptions options;
  std::vector<std::string_view> positional;
  std::string_view option;
  int valuesTaken = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (IsOption(argument)) {
      if (!IsKnownOption(argument)) return Fail("unknown option " + std::string(argument));
      if (!option.empty() && valuesTaken == 0) return Fail(std::string(option) + " wants a value");
      option = argument;
      valuesTaken = 0;
    } else if (!option.empty() && (valuesTaken == 0 || TakesManyValues(option))) {
      if (Result<void> taken = TakeValue(option, argument, options); !taken) return Fail(taken.GetError());
      ++valuesTaken;
    } else {
      positional.push_back(argument);
    }
  }
  if (!option.empty() && valuesTaken == 0) return Fail(std::string(option) + " wants a value");
  if (positional.size() != 2) return Fail("wants a feed and an output file");
  if (options.date.text.empty()) return Fail("wants --date YYYYMMDD");
  options.feedPath = positional[0];
  options.outputPath = positional[1];
  return options;
}

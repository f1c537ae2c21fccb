#include "gtfs/ConvertOptions.h"

#include <charconv>
#include <string_view>

const char* const kUsage =
    "usage: trasomat-gtfs FEED OUT.xml --date YYYYMMDD [--agency ID...] [--route-type N...]\n"
    "  FEED is a GTFS zip file or a folder; OUT.xml the timetable to write (Windows-1250).\n";

namespace {

bool IsOption(std::string_view argument) { return argument.starts_with("--"); }

std::string TakeValue(std::string_view option, std::string_view value, ConvertOptions& options, bool& dated) {
  if (option == "--date") {
    std::optional<ServiceDate> date = ParseServiceDate(value);
    if (!date) return "--date wants a date YYYYMMDD, not " + std::string(value);
    options.date = *date;
    dated = true;
  } else if (option == "--agency") {
    options.agencies.emplace_back(value);
  } else {
    int type = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), type);
    if (error != std::errc() || end != value.data() + value.size()) {
      return "--route-type wants a number, not " + std::string(value);
    }
    options.routeTypes.push_back(type);
  }
  return {};
}

}  // namespace

// --agency and --route-type take every value up to the next option, and may
// also be repeated; --date takes one.
std::string ParseArguments(int argc, const char* const* argv, ConvertOptions& options) {
  std::vector<std::string_view> positional;
  std::string_view option;
  int valuesTaken = 0;
  bool dated = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (IsOption(argument)) {
      if (argument != "--date" && argument != "--agency" && argument != "--route-type") {
        return "unknown option " + std::string(argument);
      }
      if (!option.empty() && valuesTaken == 0) return std::string(option) + " wants a value";
      option = argument;
      valuesTaken = 0;
    } else if (!option.empty() && !(option == "--date" && valuesTaken == 1)) {
      if (std::string error = TakeValue(option, argument, options, dated); !error.empty()) return error;
      ++valuesTaken;
    } else {
      positional.push_back(argument);
    }
  }
  if (!option.empty() && valuesTaken == 0) return std::string(option) + " wants a value";
  if (positional.size() != 2) return "wants a feed and an output file";
  if (!dated) return "wants --date YYYYMMDD";
  options.feedPath = positional[0];
  options.outputPath = positional[1];
  return {};
}

// trasomat-gtfs FEED OUT.xml --date YYYYMMDD [--agency ID...] [--route-type N...] [--change-minutes N] ...
//
// Converts a GTFS feed (zip file or folder) into a timetable file of the
// runs on one service date, which Trasomat loads as it is.
#include <unistd.h>

#include <cstdio>

#include "gtfs/ConvertOptions.h"
#include "gtfs/GtfsConverter.h"
#include "gtfs/Report.h"

namespace {

constexpr int kExitFeedError = 1;
constexpr int kExitBadArguments = 2;

}  // namespace

int main(int argc, char** argv) {
  Result<ConvertOptions> options = ParseArguments(argc, argv);
  if (!options) {
    std::fprintf(stderr, "trasomat-gtfs: %s\n%s", options.GetError().c_str(), kUsage);
    return kExitBadArguments;
  }
  Report report(stderr, isatty(STDERR_FILENO) == 1);
  if (Result<void> converted = ConvertFeed(*options, report); !converted) {
    report.Print("error: " + converted.GetError());
    return kExitFeedError;
  }
  return 0;
}

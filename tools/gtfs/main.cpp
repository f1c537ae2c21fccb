// trasomat-gtfs FEED OUT.xml --date YYYYMMDD [--agency ID...] [--route-type N...] [--change-minutes N] ...
//
// Converts a GTFS feed (zip file or folder) into a timetable file of the
// runs on one service date, which Trasomat loads as it is.
#include <unistd.h>

#include <cstdio>

#include "common/CommandLine.h"
#include "gtfs/ConvertOptions.h"
#include "gtfs/GtfsConverter.h"
#include "gtfs/Report.h"

namespace trasomat::gtfs {

namespace {

constexpr const char* kProgramName = "trasomat-gtfs";
constexpr int kExitFeedError = 1;

}  // namespace

}  // namespace trasomat::gtfs

int main(int argc, char** argv) {
  using namespace trasomat;
  using namespace trasomat::gtfs;
  if (const std::optional<InfoOption> option = FindInfoOption(argc, argv)) {
    return AnswerInfoOption(*option, kProgramName, kUsage);
  }
  Result<ConvertOptions> options = ParseArguments(argc, argv);
  if (!options) return RefuseArguments(kProgramName, options.GetError() + " (trasomat-gtfs --help shows the usage)");
  Report report(stderr, isatty(STDERR_FILENO) == 1);
  if (Result<void> converted = ConvertFeed(*options, report); !converted) {
    // What was skipped so far often tells why the conversion failed: a feed
    // whose trips were all skipped has no trip that runs.
    report.PrintWarnings();
    report.Print("error: " + converted.GetError());
    return kExitFeedError;
  }
  return 0;
}

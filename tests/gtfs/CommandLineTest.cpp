/*
 * Runs the built converter through the shell with standard error sent to a file, then checks the
 * exit status and that file byte for byte. The status tells the kinds of failure apart: 2 for
 * arguments it cannot use, 1 for a feed that fails, 0 for success. On success a summary is
 * printed, and no progress bar because standard error is not a terminal. Warnings about skipped
 * trips must come before the error saying that no trip runs.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "TestFeed.h"

namespace trasomat::gtfs {

namespace {

struct ToolRun {
  std::string errors;  // standard error; standard output stays empty
  // The exit code, or -1 when the process did not end through a normal exit.
  int status;
};

// TRASOMAT_GTFS is a string literal pasted next to the quotes, so the command begins with the
// quoted path of the executable. Every path is put in single quotes so the shell passes it as one
// word. The file is read in binary mode so line ends are compared exactly, and the raw std::system
// status is decoded with WIFEXITED/WEXITSTATUS.
ToolRun RunTool(const TestFeed& feed, const std::string& arguments) {
  const std::string errorsPath = feed.Directory() + "/errors.txt";
  const std::string command = "'" TRASOMAT_GTFS "' " + arguments + " 2>'" + errorsPath + "'";
  const int status = std::system(command.c_str());
  std::ifstream file(errorsPath, std::ios::binary);
  return {{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()},
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The same missing --date gives status 2 and a hint to --help. A feed without stops.txt gives
// status 1 and an "error:" line without that hint.
TEST(CommandLine, ExitsWithTheKindOfFailure) {
  TestFeed feed;
  const std::string out = feed.Directory() + "/out.xml";

  ToolRun wrong = RunTool(feed, "'" + feed.WriteFolder() + "' '" + out + "'");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.errors, "trasomat-gtfs: wants --date YYYYMMDD (trasomat-gtfs --help shows the usage)\n");

  // Removing the file after the first run means the second run reads a folder written again
  // without stops.txt.
  feed.Remove("stops.txt");
  ToolRun broken = RunTool(feed, "'" + feed.WriteFolder() + "' '" + out + "' --date 20261014");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.errors, "trasomat-gtfs: error: the feed has no stops.txt\n");
}

// Standard error is a file here, not a terminal: no progress bar.
TEST(CommandLine, PrintsTheSummaryWithoutAProgressBarIntoAFile) {
  TestFeed feed;
  const std::string out = feed.Directory() + "/out.xml";
  ToolRun run =
      RunTool(feed, "'" + feed.WriteZip() + "' '" + out + "' --date 20261014 --route-type 0 --change-minutes 5");
  // The summary goes to standard error, so this text is the whole of what the run reports.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "trasomat-gtfs: " + out +
                            ": 1 line (one per vehicle run), 2 stops, 2 stations; trips running on 20261014: "
                            "1 of 1; rows of stop_times.txt: 2\n"
                            "trasomat-gtfs: change times: 0 stations from transfers.txt, 0 from the walk between "
                            "their platforms, 2 the default of 5 min; 0 stations with a time of their own\n");
}

// A feed whose only trip is skipped has no trip that runs: the warning that
// says why comes before the error.
TEST(CommandLine, TellsWhyTheOnlyTripWasSkippedBeforeSayingThatNoTripRuns) {
  // Each case is a feed whose single trip gets skipped, once for times running backwards and once
  // for having one stop. No trip is left, and the warning naming the trip's first row comes before
  // the error.
  const struct {
    const char* stopTimes;
    const char* warning;
  } cases[] = {
      {"T1,07:05:00,07:05:00,S1,1\nT1,07:00:00,07:00:00,S2,2\n",
       "trasomat-gtfs: warning: 1 trip skipped: times go backwards (first: trip T1 at stop_times.txt, row 2)\n"},
      {"T1,07:05:00,07:05:00,S1,1\n",
       "trasomat-gtfs: warning: 1 trip skipped: fewer than two stops where passengers board or alight (first: trip "
       "T1 at stop_times.txt, row 2)\n"},
  };
  // A fresh TestFeed per case, so only stop_times.txt differs from the default feed.
  for (const auto& c : cases) {
    TestFeed feed;
    feed.Set("stop_times.txt",
             std::string("trip_id,arrival_time,departure_time,stop_id,stop_sequence\n") + c.stopTimes);
    ToolRun run = RunTool(feed, "'" + feed.WriteFolder() + "' '" + feed.Directory() + "/out.xml' --date 20261014");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, std::string(c.warning) +
                              "trasomat-gtfs: error: no trip runs on 20261014 (of 1 trip in the feed; see --date, "
                              "--agency and --route-type)\n");
  }
}

}  // namespace

}  // namespace trasomat::gtfs

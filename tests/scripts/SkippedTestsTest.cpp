#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "TemporaryWorkingDirectory.h"

// scripts/skipped-tests.sh on CTest logs written here in CTest's layout.

namespace trasomat {

namespace {

const std::string kSkippedTests = TRASOMAT_SOURCE_DIR "/scripts/skipped-tests.sh";

// One test's part of CTest's LastTest.log.
std::string LogEntry(const std::string& name, const std::string& output) {
  return "1/3 Testing: " + name + "\n1/3 Test: " + name + "\nCommand: \"/bin/true\"\nDirectory: /tmp\n\"" + name +
         "\" start time: Dec 18 04:41 UTC\nOutput:\n----------------------------------------------------------\n" +
         output +
         "<end of output>\nTest time =   0.01 sec\n----------------------------------------------------------\n" +
         "Test Passed.\n\"" + name + "\" end time: Dec 18 04:41 UTC\n\n";
}

struct ScriptRun {
  int status = -1;
  std::vector<std::string> output;
};

// The script on a build folder whose last test run wrote `log` (none when nothing).
ScriptRun ListSkipped(const std::optional<std::string>& log) {
  const TemporaryWorkingDirectory build;
  if (log) {
    std::filesystem::create_directories(build.Path() / "Testing/Temporary");
    std::ofstream(build.Path() / "Testing/Temporary/LastTest.log") << "Start testing: Dec 18 04:41 UTC\n" << *log;
  }
  ProgramProcess script(kSkippedTests, build.Path().string(), {}, {build.Path().string()});
  ScriptRun run;
  constexpr int kMostLines = 20;
  for (int i = 0; i < kMostLines; ++i) {
    std::optional<std::string> line = script.ReadOutputLine(std::chrono::seconds(5));
    if (!line) break;
    run.output.push_back(std::move(*line));
  }
  const std::optional<int> status = script.WaitForEnd();
  if (status && WIFEXITED(*status)) run.status = WEXITSTATUS(*status);
  return run;
}

TEST(SkippedTests, ListsEachSkippedTestWithWhy) {
  const std::string log =
      LogEntry("RealFeed.SampleFeed",
               "[ RUN      ] RealFeed.SampleFeed\n/src/RealFeedTest.cpp:59: Skipped\n"
               "\"/build/real-gtfs/sample-gtfs-feed.zip\" not fetched\n\n"
               "[  SKIPPED ] RealFeed.SampleFeed (0 ms)\n") +
      LogEntry("Search.Passes", "[ RUN      ] Search.Passes\n[       OK ] Search.Passes (0 ms)\n") +
      LogEntry("web_browser_test", "skipped: chromium is not installed\n") +
      LogEntry("Tray.Menu", "[ RUN      ] Tray.Menu\n/src/TrayTest.cpp:9: Skipped\n\n[  SKIPPED ] Tray.Menu (0 ms)\n");
  const ScriptRun run = ListSkipped(log);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, (std::vector<std::string>{
                            "Skipped tests (3):",
                            "  RealFeed.SampleFeed: \"/build/real-gtfs/sample-gtfs-feed.zip\" not fetched",
                            "  web_browser_test: chromium is not installed",
                            "  Tray.Menu: (no reason given)",
                        }));
}

TEST(SkippedTests, SaysNothingWhenNoneWasSkippedAndFailsWithoutATestRun) {
  const ScriptRun none = ListSkipped(LogEntry("Search.Passes", "[       OK ] Search.Passes (0 ms)\n"));
  EXPECT_EQ(none.status, 0);
  EXPECT_TRUE(none.output.empty());

  const ScriptRun noRun = ListSkipped(std::nullopt);
  EXPECT_EQ(noRun.status, 1);
  EXPECT_TRUE(noRun.output.empty());
}

}  // namespace

}  // namespace trasomat

/*
 * Runs the packaged refresh-timetable script as a child process in a temporary working directory,
 * setting FEED, PATH, FORCE and TRASOMAT_DEFAULTS, then checks its exit status, its standard error
 * and the files it leaves. SetUp gives each test a feed whose one service runs every day, settings
 * that name the timetable, and a small timetable in use. Refresh runs the script once and collects
 * what it reports. The tests cover a good conversion, a missing FEED, the refusal of a shrunk
 * timetable with its one-time FORCE, and failing feeds that must leave the old timetable and no
 * other file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "TemporaryWorkingDirectory.h"
#include "TestFeed.h"
#include "TestFiles.h"

// The timetable refresh run as its service runs it: in the server's working
// directory, with FEED set and trasomat-gtfs and trasomat-query on its PATH.

namespace trasomat {

namespace {

// TRASOMAT_SOURCE_DIR must expand to a string literal, since it is joined to the rest by literal
// concatenation.
const std::string kRefresh = TRASOMAT_SOURCE_DIR "/packaging/trasomat-server/refresh-timetable";
// Its CR LF line ends are kept so that the failing cases can compare the file byte for byte and
// prove it was not rewritten.
const char kTimetableInUse[] = "<Linka cislo=\"1\">\r\n</Linka>\r\n";
// The one service runs on all seven weekdays over a range that holds today, so the conversion
// finds it active.
const char kEveryDay[] =
    "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
    "WD,1,1,1,1,1,1,1,20000101,20991231\n";

// Formats the local date as eight digits, year first, into nine bytes counting the NUL. The
// expected messages and the converted timetable name the day this way.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  char date[9];
  std::strftime(date, sizeof date, "%Y%m%d", std::localtime(&now));
  return date;
}

// status stays -1 unless the script exited normally, so a run ended by a signal fails every status
// check.
struct RefreshRun {
  int status = -1;
  std::string messages;  // standard error
};

class RefreshTimetableTest : public ::testing::Test {
 protected:
  // Runs before each test: the feed gets the every-day calendar, and the directory gets the
  // settings and the timetable they name.
  void SetUp() override {
    feed_.Set("calendar.txt", kEveryDay);
    // The settings name the timetable in Windows-1250; on disk its name is UTF-8.
    WriteFile(Path("Trasomat.ini"), gtfs::Cp1250("0 jízdní řády.xml"));
    WriteFile(Path("jízdní řády.xml"), kTimetableInUse);
  }

  std::string Path(const std::string& name) const { return (directory_.Path() / name).string(); }

  // `force` is FORCE, with the settings file in the working directory.
  RefreshRun Refresh(const std::string& feed, const std::string& force = "") {
    // TOOLS_PATH comes first, so the built trasomat-gtfs and trasomat-query are found before any
    // others; the inherited PATH keeps system tools reachable.
    const std::string path = std::string(TOOLS_PATH) + ":" + std::getenv("PATH");
    // FORCE is passed even when empty, and TRASOMAT_DEFAULTS points at a file named default in the
    // working directory, which the refusal message names.
    ProgramProcess refresh(kRefresh, directory_.Path().string(),
                           {{"FEED", feed}, {"PATH", path}, {"FORCE", force}, {"TRASOMAT_DEFAULTS", Path("default")}});
    RefreshRun run;
    while (const std::optional<std::string> line = refresh.ReadErrorLine()) run.messages += *line + "\n";
    const std::optional<int> status = refresh.WaitForEnd();
    if (status && WIFEXITED(*status)) run.status = WEXITSTATUS(*status);
    return run;
  }

  // What the working directory holds besides the settings.
  std::vector<std::string> OtherFiles() const {
    // directory_iterator gives no order, so the comparisons with a one-name vector work only
    // because a single other file is expected.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.Path())) {
      if (entry.path().filename() != "Trasomat.ini") names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Each test gets its own directory, which Refresh uses as the script's working directory.
  TemporaryWorkingDirectory directory_;
  // Tests change its files with Set before WriteZip writes the zip and returns the path passed as
  // FEED.
  gtfs::TestFeed feed_;
};

// The file named in the settings must be rewritten in Windows-1250, stamped with today's date and
// holding the feed's stop, with nothing left beside it.
TEST_F(RefreshTimetableTest, ConvertsTheFeedOfTodayIntoTheTimetableThatTheSettingsName) {
  const RefreshRun run = Refresh(feed_.WriteZip());
  ASSERT_EQ(run.status, 0) << run.messages;

  const std::string timetable = ReadFile(Path("jízdní řády.xml"));
  EXPECT_NE(timetable.find(gtfs::Cp1250("Převedeno z GTFS na den " + Today())), std::string::npos) << timetable;
  EXPECT_NE(timetable.find(gtfs::Cp1250(">Anděl</Stanice>")), std::string::npos) << timetable;
  EXPECT_EQ(OtherFiles(), std::vector<std::string>{"jízdní řády.xml"});
}

// An empty FEED must end the run with status 1 and this single message, before the timetable is
// touched.
TEST_F(RefreshTimetableTest, DoesNothingWithoutAFeed) {
  const RefreshRun run = Refresh("");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.messages, "refresh-timetable: FEED is not set in /etc/default/trasomat\n");
  EXPECT_EQ(ReadFile(Path("jízdní řády.xml")), kTimetableInUse);
}

// A timetable in use of 8 stations on 8 lines: the feed's 2 stations on 1
// line are fewer than half.
std::string LargerTimetable() {
  std::string text;
  // Each of lines L0 to L7 gets its own station S0 to S7, so 8 distinct stations and 8 distinct
  // lines are counted.
  for (int i = 0; i < 8; ++i) {
    text += "<Linka cislo=\"L" + std::to_string(i) + "\">\n<Stanice odjezd=\"1:00\">S" + std::to_string(i) +
            "</Stanice>\n</Linka>\n";
  }
  return text;
}

// The feed's 2 stations and 1 line are under half of 8 and 8, so a plain run is refused. FORCE=1
// in both the environment and the defaults file lets one run through, and a later run with that
// file unchanged is refused again.
TEST_F(RefreshTimetableTest, RefusesAShrunkTimetableUnlessForcedOnceForEachChangeOfTheSettings) {
  const std::string inUse = LargerTimetable();
  WriteFile(Path("jízdní řády.xml"), inUse);
  const std::string feed = feed_.WriteZip();

  const RefreshRun refused = Refresh(feed);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.messages.find("fewer than half the stations or lines: 2 stations and 1 lines against 8 "
                                  "stations and 8 lines in use (FORCE=1 in " +
                                  Path("default") + " takes it once)"),
            std::string::npos)
      << refused.messages;
  EXPECT_EQ(ReadFile(Path("jízdní řády.xml")), inUse);

  // The defaults file is written once and left as it is, so the third run sees the same settings
  // as the forced one.
  WriteFile(Path("default"), "FORCE=1\n");
  const RefreshRun forced = Refresh(feed, "1");
  ASSERT_EQ(forced.status, 0) << forced.messages;
  EXPECT_NE(forced.messages.find("taken with FORCE=1: 2 stations and 1 lines against 8 stations and 8 lines in use"),
            std::string::npos)
      << forced.messages;
  EXPECT_NE(ReadFile(Path("jízdní řády.xml")).find(gtfs::Cp1250(">Anděl</Stanice>")), std::string::npos);

  // The same settings force nothing more.
  WriteFile(Path("jízdní řády.xml"), inUse);
  EXPECT_EQ(Refresh(feed, "1").status, 1);
  EXPECT_EQ(ReadFile(Path("jízdní řády.xml")), inUse);
}

// name labels the instance, writeFeed prepares feed_ and returns the FEED value, and reason is
// text the messages must contain.
struct FailedRefresh {
  const char* name;
  std::function<std::string(gtfs::TestFeed&)> writeFeed;  // returns FEED
  std::string reason;                                     // in the messages
};

// gtest calls this to print a parameter, so failures show the name instead of raw bytes.
void PrintTo(const FailedRefresh& refresh, std::ostream* out) { *out << refresh.name; }

// It inherits the fixture's SetUp, so every case starts from the small timetable in use.
class FailedRefreshTest : public RefreshTimetableTest, public ::testing::WithParamInterface<FailedRefresh> {};

TEST_P(FailedRefreshTest, LeavesTheTimetableInUseAndSaysWhy) {
  const RefreshRun run = Refresh(GetParam().writeFeed(feed_));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.messages.find(GetParam().reason), std::string::npos) << run.messages;
  // The messages must end with this line, which names the timetable that was kept.
  const std::string last = "refresh-timetable: the timetable in use stays: jízdní řády.xml\n";
  EXPECT_TRUE(run.messages.ends_with(last)) << run.messages;
  EXPECT_EQ(ReadFile(Path("jízdní řády.xml")), kTimetableInUse);
  EXPECT_EQ(OtherFiles(), std::vector<std::string>{"jízdní řády.xml"});
}

// The last argument names each instance after FailedRefresh::name, as in
// Feeds/FailedRefreshTest.LeavesTheTimetableInUseAndSaysWhy/Broken.
INSTANTIATE_TEST_SUITE_P(
    Feeds, FailedRefreshTest,
    ::testing::Values(FailedRefresh{"Missing", [](gtfs::TestFeed& feed) { return feed.Directory() + "/none.zip"; },
                                    "cannot read the feed"},
                      FailedRefresh{"Broken",
                                    [](gtfs::TestFeed& feed) {
                                      // The only stop time points at S9, a stop_id the feed does
                                      // not define, so the conversion fails.
                                      feed.Set("stop_times.txt",
                                               "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                                               "T1,07:05:00,07:05:00,S9,1\n");
                                      return feed.WriteZip();
                                    },
                                    "unknown stop_id"},
                      FailedRefresh{
                          "WithoutRunsToday",
                          [](gtfs::TestFeed& feed) {
                            // The one service ended long before today, so no trip runs on the day
                            // of the run.
                            feed.Set("calendar.txt",
                                     "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,"
                                     "end_date\nWD,1,1,1,1,1,1,1,20000101,20000102\n");
                            return feed.WriteZip();
                          },
                          "no trip runs on " + Today()}),
    [](const ::testing::TestParamInfo<FailedRefresh>& run) { return std::string(run.param.name); });

}  // namespace

}  // namespace trasomat

/*
 * Checks ServerApp::Start through RecordingShell. Start reads Trasomat.ini, or takes 80 and
 * Trasomat.xml when the file is missing, and shows the settings through ConfirmSettings. On
 * confirmation it writes "port path" with no line end and runs the main window with the confirmed
 * settings. On cancel it neither writes nor starts and returns 0. When the file cannot be written
 * it warns and starts anyway, and its result is the main window's. It also prepares the process
 * itself: SIGPIPE is ignored and the soft descriptor limit is raised to the hard one.
 */
#include "shell/ServerApp.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TemporaryWorkingDirectory.h"
#include "TestFiles.h"

namespace trasomat {

namespace {

// Stands in for the desktop or the console: records what the start-up asked of
// it and answers the settings dialog as told.
class RecordingShell final : public ServerShell {
 public:
  // With no answer, ConfirmSettings returns false and leaves the settings as they were read.
  std::optional<ServerSettings> answer;  // nothing: the dialog is cancelled
  std::vector<ServerSettings> shownSettings;
  std::vector<std::string> warnings;
  std::vector<ServerSettings> startedWith;
  int exitStatus = 0;  // what the main window ends with

  // The settings are recorded before the answer replaces them, so shownSettings holds what Start
  // read from the file.
  bool ConfirmSettings(ServerSettings& settings) override {
    shownSettings.push_back(settings);
    if (!answer) return false;
    settings = *answer;
    return true;
  }
  void ShowWarning(const std::string& text) override { warnings.push_back(text); }
  int RunMainWindow(const ServerSettings& settings) override {
    startedWith.push_back(settings);
    return exitStatus;
  }
};

class ServerAppTest : public ::testing::Test {
 protected:
  // Each call makes a fresh ServerApp, so repeated Starts in one test share only the file on disk
  // and the shell's records.
  int Start() { return ServerApp(shell_).Start(); }

  TemporaryWorkingDirectory directory_;
  RecordingShell shell_;
};

TEST_F(ServerAppTest, FirstStartShowsDefaultsAndWritesThemOnConfirmation) {
  shell_.answer = ServerSettings{80, "Trasomat.xml"};
  Start();

  ASSERT_EQ(shell_.shownSettings.size(), 1u);
  EXPECT_EQ(shell_.shownSettings[0].port, 80);
  EXPECT_EQ(shell_.shownSettings[0].timetablePath, "Trasomat.xml");
  // The file is written as the port, one blank and the path, with no line end after them.
  EXPECT_EQ(ReadFile("Trasomat.ini"), "80 Trasomat.xml");
  EXPECT_TRUE(shell_.warnings.empty());
}

TEST_F(ServerAppTest, ConfirmedSettingsGoToFileAndService) {
  // Only the first line counts. The port ends at the first blank, and the rest up to the CRLF is
  // the path, blank included.
  WriteFile("Trasomat.ini", "8080 old path.xml\r\nsecond line\r\n");
  // A negative port passes through unchecked, both into the file and into the main window.
  shell_.answer = ServerSettings{-5, "new path.xml"};
  Start();

  ASSERT_EQ(shell_.shownSettings.size(), 1u);
  EXPECT_EQ(shell_.shownSettings[0].port, 8080);
  EXPECT_EQ(shell_.shownSettings[0].timetablePath, "old path.xml");
  EXPECT_EQ(ReadFile("Trasomat.ini"), "-5 new path.xml");
  ASSERT_EQ(shell_.startedWith.size(), 1u);
  EXPECT_EQ(shell_.startedWith[0].port, -5);
  EXPECT_EQ(shell_.startedWith[0].timetablePath, "new path.xml");
}

TEST_F(ServerAppTest, UnchangedSettingsAreWrittenAnyway) {
  WriteFile("Trasomat.ini", "81 a.xml\n");
  shell_.answer = ServerSettings{81, "a.xml"};
  Start();
  // The old file ended in "\n" and the new one does not, which shows the file was rewritten
  // although nothing changed.
  EXPECT_EQ(ReadFile("Trasomat.ini"), "81 a.xml");
}

TEST_F(ServerAppTest, CancellingEndsWithoutWritingOrStarting) {
  EXPECT_EQ(Start(), 0);
  EXPECT_FALSE(std::filesystem::exists("Trasomat.ini"));
  EXPECT_TRUE(shell_.startedWith.empty());

  WriteFile("Trasomat.ini", "81 a.xml\n");
  Start();
  // After a cancel the file keeps every byte, line end included.
  EXPECT_EQ(ReadFile("Trasomat.ini"), "81 a.xml\n");
  EXPECT_TRUE(shell_.startedWith.empty());
}

TEST_F(ServerAppTest, UnwritableSettingsFileWarnsAndStartsAnyway) {
  // A directory under that name makes opening Trasomat.ini for writing fail.
  std::filesystem::create_directory("Trasomat.ini");
  shell_.answer = ServerSettings{8080, "b.xml"};
  Start();

  EXPECT_EQ(shell_.warnings, std::vector<std::string>{"Nelze otevřít soubor Trasomat.ini pro zápis!"});
  ASSERT_EQ(shell_.startedWith.size(), 1u);
  EXPECT_EQ(shell_.startedWith[0].port, 8080);
  EXPECT_EQ(shell_.startedWith[0].timetablePath, "b.xml");
}

TEST_F(ServerAppTest, EndsWithTheStatusOfTheMainWindow) {
  shell_.answer = ServerSettings{8080, "b.xml"};
  shell_.exitStatus = 1;
  // Start returns whatever RunMainWindow returned.
  EXPECT_EQ(Start(), 1);
}

TEST_F(ServerAppTest, ProcessIsPreparedForServing) {
  // The soft limit on descriptors below the hard one, as a service manager sets it.
  rlimit descriptors{};
  getrlimit(RLIMIT_NOFILE, &descriptors);
  // With a hard limit under 2048, lowering the soft limit to 1024 would leave too little room to
  // see it raised.
  if (descriptors.rlim_max < 2048) GTEST_SKIP() << "the hard limit on descriptors is low already";
  rlimit lowered = descriptors;
  lowered.rlim_cur = 1024;
  // Start runs in this process, so the lowered limit and the later signal disposition apply to the
  // test process itself.
  setrlimit(RLIMIT_NOFILE, &lowered);

  Start();
  // Writing to closed connections does not end the process.
  struct sigaction action {};
  sigaction(SIGPIPE, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_IGN);
  // Every waiting peer holds a descriptor: as many as the system allows.
  rlimit raised{};
  getrlimit(RLIMIT_NOFILE, &raised);
  // The soft limit now equals the hard limit that was in force before the test lowered it.
  EXPECT_EQ(raised.rlim_cur, descriptors.rlim_max);
}

}  // namespace

}  // namespace trasomat

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CapturingSender.h"
#include "documents/Documents.h"
#include "resources/BuiltInPage.h"

namespace {

// Runs each test in an empty directory of its own, where a page file may be put.
class MainPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = std::filesystem::current_path();
    directory_ = std::filesystem::temp_directory_path() / ("trasomat-page-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
    std::filesystem::current_path(directory_);
  }
  void TearDown() override {
    std::filesystem::current_path(original_);
    std::filesystem::remove_all(directory_);
  }
  static std::string Send() {
    CapturingSender sender;
    SendMainPage(sender);
    return sender.sent;
  }

  std::filesystem::path original_, directory_;
};

TEST_F(MainPageTest, BuiltInPageIsSentWithoutPageFile) {
  std::string_view page = BuiltInMainPage();
  EXPECT_EQ(page.size(), 1444u);
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 36);
  EXPECT_EQ(page.substr(0, 16), "<!doctype HTML P");
  EXPECT_EQ(page.substr(page.size() - 9), "</body>\r\n</html>" + 7);
  // Windows-1250 letters: "Jízdní řády" in the title.
  EXPECT_NE(page.find("<title>J\xEDzdn\xED \xF8\xE1" "dy</title>"), std::string_view::npos);
  EXPECT_NE(page.find("#FF6060; }  \r\n"), std::string_view::npos);
  EXPECT_EQ(Send(), std::string(page) + "\r\n");
}

TEST_F(MainPageTest, PageFileReplacesBuiltInPageUpToItsFirstNul) {
  std::ofstream("Trasomat.html", std::ios::binary) << std::string("<p>vlastn\xED</p>\0rest", 20);
  EXPECT_EQ(Send(), "<p>vlastn\xED</p>\r\n");
}

TEST_F(MainPageTest, UnreadablePageFileFallsBackToBuiltInPage) {
  std::filesystem::create_directory("Trasomat.html");
  EXPECT_EQ(Send(), std::string(BuiltInMainPage()) + "\r\n");
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>

#include "TemporaryWorkingDirectory.h"
#include "TestFiles.h"
#include "documents/Documents.h"
#include "documents/TextSender.h"
#include "resources/BuiltInPage.h"

namespace trasomat {

namespace {

// Each test runs in an empty directory of its own, where a page file may be put.
class MainPageTest : public ::testing::Test {
 protected:
  static std::string Send() {
    TextSender sender;
    SendMainPage(sender);
    return sender.text;
  }

  TemporaryWorkingDirectory directory_;
};

TEST_F(MainPageTest, BuiltInPageIsSentWithoutPageFile) {
  std::string_view page = BuiltInMainPage();
  EXPECT_EQ(page.size(), 1444u);
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 36);
  EXPECT_EQ(page.substr(0, 16), "<!doctype HTML P");
  EXPECT_EQ(page.substr(page.size() - 9), "</body>\r\n</html>" + 7);
  // Windows-1250 letters: "Jízdní řády" in the title.
  EXPECT_NE(page.find("<title>J\xEDzdn\xED \xF8\xE1"
                      "dy</title>"),
            std::string_view::npos);
  EXPECT_NE(page.find("#FF6060; }  \r\n"), std::string_view::npos);
  EXPECT_EQ(Send(), std::string(page) + "\r\n");
}

TEST_F(MainPageTest, PageFileReplacesBuiltInPageUpToItsFirstNul) {
  WriteFile("Trasomat.html", std::string_view("<p>vlastn\xED</p>\0rest", 20));
  EXPECT_EQ(Send(), "<p>vlastn\xED</p>\r\n");
}

TEST_F(MainPageTest, UnreadablePageFileFallsBackToBuiltInPage) {
  std::filesystem::create_directory("Trasomat.html");
  EXPECT_EQ(Send(), std::string(BuiltInMainPage()) + "\r\n");
}

// The file is read for every page: the same bytes give the same document,
// changed bytes (even of the same length) a new one at once.
TEST_F(MainPageTest, PageFileIsReadEachTimeAndSharedWhileUnchanged) {
  WriteFile("Trasomat.html", "<p>a</p>");
  const SharedDocument first = GetMainPage();
  EXPECT_EQ(GetMainPage(), first);
  WriteFile("Trasomat.html", "<p>b</p>");
  const SharedDocument changed = GetMainPage();
  EXPECT_EQ(*changed, "<p>b</p>\r\n");
  EXPECT_EQ(*first, "<p>a</p>\r\n");  // a connection that still sends it keeps it
  std::filesystem::remove("Trasomat.html");
  EXPECT_EQ(*GetMainPage(), std::string(BuiltInMainPage()) + "\r\n");
  EXPECT_EQ(GetMainPage(), GetMainPage());
}

}  // namespace

}  // namespace trasomat

#include "shell/console/ConsoleWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::vector<int> endedWith;
void RecordEnd(int status) { endedWith.push_back(status); }

// A memory stream that collects what the window writes.
class CapturedStream {
 public:
  CapturedStream() : stream_(open_memstream(&buffer_, &size_)) {}
  ~CapturedStream() {
    std::fclose(stream_);
    std::free(buffer_);
  }
  std::FILE* Stream() { return stream_; }
  std::string Text() {
    std::fflush(stream_);
    return {buffer_, size_};
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class ConsoleWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { endedWith.clear(); }

  CapturedStream out_;
  CapturedStream err_;
  ConsoleWindow window_{out_.Stream(), err_.Stream(), RecordEnd};
};

TEST_F(ConsoleWindowTest, LogLinesAreStampedOldestFirstInUtf8) {
  const std::time_t before = std::time(nullptr);
  window_.Log("Probíhá inicializace serveru.");
  window_.Log("");
  window_.Log("5 - Navázáno spojení.");
  const std::time_t after = std::time(nullptr);

  const std::vector<std::string> lines = Lines(out_.Text());
  ASSERT_EQ(lines.size(), 3u);
  const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d: )");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
  EXPECT_EQ(lines[0].substr(21), Utf8(u8"Probíhá inicializace serveru."));
  EXPECT_EQ(lines[1].substr(21), "");
  EXPECT_EQ(lines[2].substr(21), Utf8(u8"5 - Navázáno spojení."));

  // The stamp is the local time of the call.
  char first[32];
  char last[32];
  std::tm local{};
  std::strftime(first, sizeof first, "%Y-%m-%d %H:%M:%S: ", localtime_r(&before, &local));
  std::strftime(last, sizeof last, "%Y-%m-%d %H:%M:%S: ", localtime_r(&after, &local));
  EXPECT_GE(lines[0].substr(0, 21), first);
  EXPECT_LE(lines[2].substr(0, 21), last);
  EXPECT_TRUE(err_.Text().empty());
}

TEST_F(ConsoleWindowTest, ErrorGoesToStandardErrorAndEndsWithFailure) {
  window_.ShowError("Nelze načíst jízdní řády: Nemohu otevřít soubor s řády x.xml!", "CHYBA");
  EXPECT_EQ(err_.Text(), Utf8(u8"CHYBA: Nelze načíst jízdní řády: Nemohu otevřít soubor s řády x.xml!\n"));
  EXPECT_TRUE(endedWith.empty());
  window_.End(1);
  EXPECT_EQ(endedWith, std::vector<int>{1});
  EXPECT_TRUE(out_.Text().empty());
}

TEST_F(ConsoleWindowTest, EndingTheProgramEndsWithGivenStatus) {
  window_.EndProgram(0);
  EXPECT_EQ(endedWith, std::vector<int>{0});
}

TEST_F(ConsoleWindowTest, TrayAndHidingChangeNothing) {
  window_.SetBusy();
  window_.SetIdle();
  window_.Hide();
  EXPECT_TRUE(out_.Text().empty());
  EXPECT_TRUE(err_.Text().empty());
  EXPECT_TRUE(endedWith.empty());
}

TEST_F(ConsoleWindowTest, LinesOfManyThreadsStayWhole) {
  constexpr int kThreads = 8;
  constexpr int kLinesEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      const std::string text = std::to_string(t) + " - " + std::string(100, static_cast<char>('a' + t));
      for (int i = 0; i < kLinesEach; ++i) window_.Log(text.c_str());
    });
  }
  for (std::thread& thread : threads) thread.join();

  const std::vector<std::string> lines = Lines(out_.Text());
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
  for (const std::string& line : lines) {
    const int t = line[21] - '0';
    EXPECT_EQ(line.substr(21), std::to_string(t) + " - " + std::string(100, static_cast<char>('a' + t)));
  }
}

}  // namespace

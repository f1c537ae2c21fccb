#include "shell/console/ConsoleWindow.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Utf8Literal.h"

namespace trasomat {

namespace {

using namespace std::chrono_literals;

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
  CapturedStream out_;
  CapturedStream err_;
  int ended_ = 0;
  ConsoleWindow window_{out_.Stream(), err_.Stream(), [this] { ++ended_; }};
};

TEST_F(ConsoleWindowTest, LogLinesAreStampedOldestFirstInUtf8) {
  const std::time_t before = std::time(nullptr);
  window_.Log("Probíhá inicializace serveru.");
  window_.Log("");
  window_.Log("5 - Navázáno spojení.");
  const std::time_t after = std::time(nullptr);
  ASSERT_TRUE(window_.WaitUntilLogWritten(10s));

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

TEST_F(ConsoleWindowTest, FailedStartGoesToStandardErrorAndEndsWithFailure) {
  EXPECT_EQ(window_.GetExitStatus(), 0);
  window_.FailedToStart("Nelze načíst jízdní řády: Nemohu otevřít soubor s řády x.xml!");
  EXPECT_EQ(err_.Text(), Utf8(u8"CHYBA: Nelze načíst jízdní řády: Nemohu otevřít soubor s řády x.xml!\n"));
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(window_.GetExitStatus(), 1);
  EXPECT_TRUE(out_.Text().empty());
}

TEST_F(ConsoleWindowTest, WarningsAboutALoadedTimetableGoToStandardError) {
  window_.TimetableLoaded({"a.xml", 5, 2, {}});
  EXPECT_TRUE(err_.Text().empty());
  window_.TimetableLoaded({"b.xml", 0, 0, {"VAROVÁNÍ: první", "VAROVÁNÍ: druhé"}});
  EXPECT_EQ(err_.Text(), Utf8(u8"VAROVÁNÍ: první\nVAROVÁNÍ: druhé\n"));
  EXPECT_EQ(ended_, 0);
  EXPECT_EQ(window_.GetExitStatus(), 0);
  EXPECT_TRUE(out_.Text().empty());
}

TEST_F(ConsoleWindowTest, NothingIsLoggedOnceTheLogIsFinished) {
  window_.Log("before");
  window_.FinishLog();
  window_.Log("after");
  ASSERT_TRUE(window_.WaitUntilLogWritten(10s));
  const std::vector<std::string> lines = Lines(out_.Text());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(21), "before");
}

// Each of them has its log line, or needs none.
TEST_F(ConsoleWindowTest, RequestsListeningReloadFailuresAndTheStopPrintNothing) {
  window_.RequestStarted();
  window_.RequestEnded();
  window_.Listening(8080);
  window_.ReloadFailed("Nemohu otevřít soubor s řády x.xml!");
  window_.Stopped();
  EXPECT_TRUE(out_.Text().empty());
  EXPECT_TRUE(err_.Text().empty());
  EXPECT_EQ(ended_, 0);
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
  ASSERT_TRUE(window_.WaitUntilLogWritten(10s));

  const std::vector<std::string> lines = Lines(out_.Text());
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesEach));
  for (const std::string& line : lines) {
    const int t = line[21] - '0';
    EXPECT_EQ(line.substr(21), std::to_string(t) + " - " + std::string(100, static_cast<char>('a' + t)));
  }
}

// A pipe that nobody reads until the test says so: the log's stream stops
// taking lines once its few kilobytes are full.
class StoppedReader {
 public:
  StoppedReader() {
    int ends[2];
    if (pipe(ends) != 0) return;
    fcntl(ends[1], F_SETPIPE_SZ, 4096);
    readEnd_ = ends[0];
    stream_ = fdopen(ends[1], "w");
  }
  ~StoppedReader() {
    if (stream_ != nullptr) std::fclose(stream_);
    if (reading_.joinable()) reading_.join();
    if (readEnd_ >= 0) close(readEnd_);
  }
  std::FILE* Stream() { return stream_; }

  // From now on everything is read, until the stream is closed.
  void StartReading() {
    reading_ = std::thread([this] {
      char chunk[4096];
      for (int silentWaits = 0; silentWaits < 100;) {
        pollfd ready{readEnd_, POLLIN, 0};
        if (poll(&ready, 1, 100) == 0) {
          ++silentWaits;
          continue;
        }
        const ssize_t got = read(readEnd_, chunk, sizeof chunk);
        if (got <= 0) return;
        text_.append(chunk, static_cast<std::size_t>(got));
      }
    });
  }
  // Everything read, once the stream is closed.
  std::string CloseAndRead() {
    std::fclose(stream_);
    stream_ = nullptr;
    reading_.join();
    return text_;
  }

 private:
  int readEnd_ = -1;
  std::FILE* stream_ = nullptr;
  std::thread reading_;
  std::string text_;
};

TEST(ConsoleWindowLogTest, StreamThatStopsTakingLinesCostsLinesWhichAreCounted) {
  constexpr int kLines = 20000;
  StoppedReader reader;
  CapturedStream err;
  std::string text;
  {
    ConsoleWindow window(reader.Stream(), err.Stream(), [] {});
    auto logging = std::async(std::launch::async, [&] {
      for (int i = 0; i < kLines; ++i) window.Log(("line " + std::to_string(i)).c_str());
    });
    ASSERT_EQ(logging.wait_for(10s), std::future_status::ready);

    reader.StartReading();
    ASSERT_TRUE(window.WaitUntilLogWritten(10s));
  }
  const std::vector<std::string> lines = Lines(reader.CloseAndRead());
  ASSERT_GE(lines.size(), 2u);

  // The lines that got through, in order, and each run of lost lines counted
  // after the lines before it. A writer that got no processor time while the
  // lines came may count more than one run, and when it took the full queue
  // before the last lines came, those last lines fit and get through.
  const std::regex countLine(Utf8(u8R"(Vynecháno řádků logu: (\d+)\.)"));
  std::size_t passed = 0, counted = 0, next = 0;
  for (const std::string& line : lines) {
    std::smatch dropped;
    const std::string body = line.substr(21);
    if (std::regex_match(body, dropped, countLine)) {
      ASSERT_GT(std::stoul(dropped[1]), 0u);
      counted += std::stoul(dropped[1]);
      next += std::stoul(dropped[1]);
      continue;
    }
    ASSERT_EQ(body, "line " + std::to_string(next)) << "after " << passed << " lines";
    ++passed;
    ++next;
  }
  EXPECT_GT(counted, 0u);
  EXPECT_EQ(passed + counted, static_cast<std::size_t>(kLines));
}

// The end of the program waits a little for the log, and the window goes,
// its writer's thread ended, whatever the stream is doing.
TEST(ConsoleWindowLogTest, WindowGoesAtOnceWhileTheStreamTakesNothing) {
  StoppedReader reader;
  CapturedStream err;
  auto window = std::make_unique<ConsoleWindow>(reader.Stream(), err.Stream(), [] {});
  for (int i = 0; i < 1000; ++i) window->Log(std::string(100, 'x').c_str());
  EXPECT_FALSE(window->WaitUntilLogWritten(100ms));

  auto ending = std::async(std::launch::async, [&] {
    window->FinishLog();
    window.reset();
  });
  EXPECT_EQ(ending.wait_for(10s), std::future_status::ready);
}

}  // namespace

}  // namespace trasomat

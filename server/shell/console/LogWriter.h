#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "http/WakeEvent.h"

namespace trasomat {

// The one writer of the console log. Lines are handed over through a bounded
// queue and written, stamped, oldest first and in UTF-8, by a thread of its
// own, so a stream that nobody reads holds up that thread alone: never a
// loop, never a search. While `capacity` lines wait, further lines are
// dropped and counted; once the writer goes on, a line says how many.
class LogWriter {
 public:
  static constexpr std::size_t kDefaultCapacity = 4096;

  explicit LogWriter(std::FILE* out, std::size_t capacity = kDefaultCapacity);
  // Writes what waits as far as the stream takes it without waiting, then
  // ends the writer's thread: a stream that takes nothing holds up nobody.
  ~LogWriter();
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  // Queues the text (Windows-1250, without stamp), stamped with the time of
  // this call. Never waits for the stream.
  void Add(std::string_view text);

  // Waits until everything added so far is written, at most `time`; false
  // when the stream did not take it in that time.
  bool WaitUntilWritten(std::chrono::milliseconds time);

  // From now on lines are no longer taken; then as WaitUntilWritten.
  bool Finish(std::chrono::milliseconds time);

 private:
  struct Line {
    std::time_t when;
    std::string text;
  };

  void WriteUntilStopped();
  bool IsAllWritten() const { return waiting_.empty() && dropped_ == 0 && !writing_; }
  // False when the writer was stopped while the stream took nothing.
  bool Write(const std::string& text);
  bool WriteToDescriptor(int descriptor, const std::string& text);

  // After writing, the writer lets lines gather this long before it writes again.
  static constexpr std::chrono::milliseconds kGatherTime{10};

  std::FILE* out_;
  const std::size_t capacity_;
  const WakeEvent stopEvent_;  // wakes a write that waits for the stream when the writer stops

  std::mutex mutex_;
  std::condition_variable added_;    // the writer waits here for lines
  std::condition_variable written_;  // WaitUntilWritten waits here
  std::vector<Line> waiting_;
  std::size_t dropped_ = 0;
  bool writing_ = false;
  bool finished_ = false;
  bool stopping_ = false;

  std::thread writer_;  // last: starts once everything above is ready
};

}  // namespace trasomat

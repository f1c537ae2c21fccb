#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "http/ServerWindowLink.h"

// A window that records what the service tells it, in order, for any number
// of threads at once. Events read "log:<text>", "started", "ended",
// "error:<caption>:<text>", "hide" and "end:<result>".
class RecordingWindow final : public ServerWindowLink {
 public:
  void Log(const char* text) override { Record("log:" + std::string(text)); }
  void RequestStarted() override { Record("started"); }
  void RequestEnded() override { Record("ended"); }
  void ShowError(const char* text, const char* caption) override {
    Record("error:" + std::string(caption) + ":" + text);
  }
  void Hide() override { Record("hide"); }
  void End(int result) override { Record("end:" + std::to_string(result)); }

  std::vector<std::string> Events() const;
  void Clear();  // forgets what was recorded so far
  std::vector<std::string> LogLines() const;

  // Waits until `count` events have been recorded; false when that takes
  // longer than the timeout.
  bool WaitForEvents(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Waits until `count` log lines begin with `start`; false when fewer do after the timeout.
  bool WaitForLogLines(const std::string& start, size_t count = 1,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  bool WaitUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout) const;
  void Record(std::string event);

  mutable std::mutex mutex;
  mutable std::condition_variable recorded;
  std::vector<std::string> events;
};

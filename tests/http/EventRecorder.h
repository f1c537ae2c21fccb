#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "http/ServiceEvents.h"

namespace trasomat {

// Records what the service reports, in order, for any number of threads at
// once. Events read "log:<text>", "started", "ended",
// "loaded:<path>:<stations>:<lines>" followed by "warning:<text>" for each of
// its warnings, "listening:<port>", "failed:<reason>", "reload failed:<reason>"
// and "stopped".
class EventRecorder final : public ServiceEvents {
 public:
  void Log(std::string_view line) override { Record("log:" + std::string(line)); }
  void RequestStarted() override { Record("started"); }
  void RequestEnded() override { Record("ended"); }
  void TimetableLoaded(const LoadedTimetableReport& report) override;
  void Listening(int32_t port) override { Record("listening:" + std::to_string(port)); }
  void FailedToStart(std::string_view reason) override { Record("failed:" + std::string(reason)); }
  void ReloadFailed(std::string_view reason) override { Record("reload failed:" + std::string(reason)); }
  void Stopped() override { Record("stopped"); }

  std::vector<std::string> Events() const;
  void Clear();  // forgets what was recorded so far
  std::vector<std::string> LogLines() const;

  // Waits until `count` events have been recorded; false when that takes
  // longer than the timeout.
  bool WaitForEvents(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Waits until `count` events begin with `start`; false when fewer do after the timeout.
  bool WaitForEventsStarting(const std::string& start, size_t count = 1,
                             std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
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

}  // namespace trasomat

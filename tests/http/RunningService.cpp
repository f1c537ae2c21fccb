#include "RunningService.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace trasomat {

namespace {

ServiceLimits WithoutStartDelay(ServiceLimits limits) {
  limits.startDelay = {};
  return limits;
}

}  // namespace

RunningService::RunningService(const std::string& timetablePath, ServiceLimits limits, SearchRunner runSearch,
                               TimetableSource loadTimetable)
    : service({0, timetablePath}, events, WithoutStartDelay(limits), std::move(runSearch), std::move(loadTimetable)) {
  // The report on the timetable and its warnings come before; the line naming the port just before.
  EXPECT_TRUE(events.WaitForEventsStarting("listening:"));
  const std::vector<std::string> started = events.Events();
  std::smatch match;
  if (started.size() >= 2 && std::regex_match(started.back(), match, std::regex("listening:(\\d+)")) &&
      started[started.size() - 2] == "log:Server spuštěn na portu " + match[1].str() + ".") {
    port = std::stoi(match[1]);
  }
}

SearchRunner HeldSearches::Runner() {
  return [this](SearchJob& job, SearchWorkerContext& context) {
    {
      std::unique_lock lock(mutex_);
      ++held_;
      changed_.notify_all();
      // Abandoning an output wakes nobody: it is looked at every few milliseconds, ten seconds at most.
      for (int i = 0; i < 1000 && !released_ && !job.output->IsAbandoned(); ++i) {
        changed_.wait_for(lock, std::chrono::milliseconds(10));
      }
    }
    AnswerSearch(job, context);
  };
}

bool HeldSearches::WaitUntilHeld(size_t count) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return held_ >= count; });
}

void HeldSearches::Release() {
  {
    const std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

TimetableSource HeldLoads::Source() {
  return [this](const std::string& path, const LoadDemands& demands) {
    if (demands.wholeFile) {
      std::unique_lock lock(mutex_);
      ++held_;
      changed_.notify_all();
      // A stop wakes nobody here: it is looked at every few milliseconds, ten seconds at most.
      for (int i = 0; i < 1000 && !released_ && !(heedStop_ && demands.stop.stop_requested()); ++i) {
        changed_.wait_for(lock, std::chrono::milliseconds(10));
      }
    }
    return LoadServedTimetable(path, demands);
  };
}

bool HeldLoads::WaitUntilHeld(size_t count) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return held_ >= count; });
}

void HeldLoads::Release() {
  {
    const std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

}  // namespace trasomat

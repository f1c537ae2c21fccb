#include "RunningService.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace {

ServiceLimits WithoutStartDelay(ServiceLimits limits) {
  limits.startDelay = {};
  return limits;
}

}  // namespace

RunningService::RunningService(const std::string& timetablePath, ServiceLimits limits, SearchRunner runSearch)
    : service({0, timetablePath}, window, WithoutStartDelay(limits), std::move(runSearch)) {
  // Three lines of loading, the line naming the port, and the hiding.
  EXPECT_TRUE(window.WaitForEvents(5));
  const std::vector<std::string> events = window.Events();
  std::smatch match;
  if (events.size() >= 5 && events[4] == "hide" &&
      std::regex_match(events[3], match, std::regex("log:Server spuštěn na portu (\\d+)\\."))) {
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

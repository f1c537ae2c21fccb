#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

#include "EventRecorder.h"
#include "http/Service.h"

namespace trasomat {

// A service on a free port of loopback that reports to an event recorder,
// started without the delay a window needs. `port` is 0 when it did not
// start listening.
struct RunningService {
  explicit RunningService(const std::string& timetablePath, ServiceLimits limits = {},
                          SearchRunner runSearch = AnswerSearch, TimetableSource loadTimetable = LoadServedTimetable);

  EventRecorder events;
  Service service;
  int port = 0;
};

// Holds the searches of a service until the test lets them go; each is then
// answered as the service answers it. A search whose connection has gone is
// let go at once.
class HeldSearches {
 public:
  SearchRunner Runner();
  // Waits until `count` searches have been held; false after ten seconds.
  bool WaitUntilHeld(size_t count);
  // Lets every search go, those held and those to come.
  void Release();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t held_ = 0;
  bool released_ = false;
};

// Holds the reloads of a service (the start's load goes on) until the test
// lets them go, or the service stops them if `heedStop`; each then loads as
// the service loads.
class HeldLoads {
 public:
  explicit HeldLoads(bool heedStop = true) : heedStop_(heedStop) {}
  TimetableSource Source();
  // Waits until `count` loads have been held; false after ten seconds.
  bool WaitUntilHeld(size_t count);
  // Lets every load go, those held and those to come.
  void Release();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t held_ = 0;
  bool released_ = false;
  const bool heedStop_;
};

}  // namespace trasomat

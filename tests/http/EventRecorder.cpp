/*
 * Keeps the recorder's events in one list guarded by a mutex, with a condition variable that each
 * new event wakes; the Wait methods check their predicate under that lock, so a test can block
 * until another thread's events arrive or the timeout passes.
 */
#include "EventRecorder.h"

#include <algorithm>

namespace trasomat {

void EventRecorder::TimetableLoaded(const LoadedTimetableReport& report) {
  // One event for the report and its warnings, so that no other thread's event comes in between.
  std::string event =
      "loaded:" + report.path + ":" + std::to_string(report.stationCount) + ":" + std::to_string(report.lineCount);
  std::lock_guard lock(mutex);
  events.push_back(std::move(event));
  for (const std::string& warning : report.warnings) events.push_back("warning:" + warning);
  recorded.notify_all();
}

std::vector<std::string> EventRecorder::Events() const {
  std::lock_guard lock(mutex);
  return events;
}

void EventRecorder::Clear() {
  std::lock_guard lock(mutex);
  events.clear();
}

// Filters a copy taken through Events, so the lock is not held while filtering; the four-character
// "log:" prefix is cut off.
std::vector<std::string> EventRecorder::LogLines() const {
  std::vector<std::string> lines;
  for (const std::string& event : Events()) {
    if (event.starts_with("log:")) {
      lines.push_back(event.substr(4));
    }
  }
  return lines;
}

bool EventRecorder::WaitForEvents(size_t count, std::chrono::milliseconds timeout) const {
  // The predicate runs while WaitUntil holds the mutex, so reading events here needs no lock of
  // its own.
  return WaitUntil([&] { return events.size() >= count; }, timeout);
}

bool EventRecorder::WaitForLogLines(const std::string& start, size_t count, std::chrono::milliseconds timeout) const {
  return WaitForEventsStarting("log:" + start, count, timeout);
}

bool EventRecorder::WaitForEventsStarting(const std::string& event, size_t count,
                                          std::chrono::milliseconds timeout) const {
  return WaitUntil(
      [&] {
        return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                                 [&](const std::string& e) { return e.starts_with(event); })) >= count;
      },
      timeout);
}

bool EventRecorder::WaitUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex);
  // wait_for with a predicate checks it again after every wakeup and once more at the timeout, and
  // returns its last value.
  return recorded.wait_for(lock, timeout, holds);
}

void EventRecorder::Record(std::string event) {
  {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }
  recorded.notify_all();
}

}  // namespace trasomat

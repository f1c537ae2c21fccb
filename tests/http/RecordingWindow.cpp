/*
 * Records each window call as a string under one mutex and notifies a condition variable after
 * every append, so test threads can block until enough events or matching log lines exist. Readers
 * get copies of the list.
 */
#include "RecordingWindow.h"

#include <algorithm>

std::vector<std::string> RecordingWindow::Events() const {
  std::lock_guard lock(mutex);
  return events;
}

void RecordingWindow::Clear() {
  std::lock_guard lock(mutex);
  events.clear();
}

std::vector<std::string> RecordingWindow::LogLines() const {
  std::vector<std::string> lines;
  for (const std::string& event : Events()) {
    if (event.starts_with("log:")) {
      lines.push_back(event.substr(4));
    }
  }
  return lines;
}

bool RecordingWindow::WaitForEvents(size_t count, std::chrono::milliseconds timeout) const {
  // wait_for evaluates the predicate with the mutex held, so it may read events directly.
  return WaitUntil([&] { return events.size() >= count; }, timeout);
}

bool RecordingWindow::WaitForLogLines(const std::string& start, size_t count, std::chrono::milliseconds timeout) const {
  // Matching is by prefix, so start "Server" also counts "log:Server spuštěn na portu 80.".
  const std::string event = "log:" + start;
  return WaitUntil(
      [&] {
        return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                                 [&](const std::string& e) { return e.starts_with(event); })) >= count;
      },
      timeout);
}

bool RecordingWindow::WaitUntil(const std::function<bool()>& holds, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex);
  return recorded.wait_for(lock, timeout, holds);
}

void RecordingWindow::Record(std::string event) {
  {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }
  // Notifying after the lock is released lets woken waiters take the mutex at once.
  recorded.notify_all();
}

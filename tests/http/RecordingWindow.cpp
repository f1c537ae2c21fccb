#include "RecordingWindow.h"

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
  std::unique_lock lock(mutex);
  return recorded.wait_for(lock, timeout, [&] { return events.size() >= count; });
}

void RecordingWindow::Record(std::string event) {
  {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
  }
  recorded.notify_all();
}

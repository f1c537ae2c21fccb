#include "http/SearchOutput.h"

void SearchOutput::SendLine(std::string_view text) { Append(text, "\r\n"); }

bool SearchOutput::SendPiece(std::string_view bytes) { return Append(bytes, {}); }

bool SearchOutput::Append(std::string_view text, std::string_view lineEnd) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    if (abandoned_) return false;
    waiting_.append(text);
    waiting_.append(lineEnd);
    if (!wakePending_ && waiting_.size() >= kPieceBytes) wake = wakePending_ = true;
  }
  WakeIf(wake);
  return true;
}

void SearchOutput::Finish() {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    finished_ = true;
    if (!wakePending_) wake = wakePending_ = true;
  }
  WakeIf(wake);
}

bool SearchOutput::IsAbandoned() const {
  const std::lock_guard lock(mutex_);
  return abandoned_;
}

bool SearchOutput::TakeWaiting(std::string& into) {
  const std::lock_guard lock(mutex_);
  // No copy: the loop's emptied buffer goes back to the worker to fill.
  into.swap(waiting_);
  wakePending_ = false;
  return finished_;
}

void SearchOutput::Abandon() {
  const std::lock_guard lock(mutex_);
  abandoned_ = true;
  waiting_.clear();
}

void SearchOutput::WakeIf(bool wake) const {
  if (wake) wake_();
}

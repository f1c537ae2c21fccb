/*
 * The worker appends under the mutex and blocks on taken_ while kMostWaitingBytes wait.
 * wakePending_ lets a single wake-up out until the loop's TakeWaiting clears it, so the loop is
 * woken once per kPieceBytes gathered and at Finish. Abandon drops what waits and releases a
 * blocked worker.
 */
#include "http/SearchOutput.h"

namespace trasomat {

// SendLine ignores abandonment; the worker learns of it through SendPiece or IsAbandoned.
void SearchOutput::SendLine(std::string_view text) { Append(text, "\r\n"); }

bool SearchOutput::SendPiece(std::string_view bytes) { return Append(bytes, {}); }

bool SearchOutput::Append(std::string_view text, std::string_view lineEnd) {
  bool wake = false;
  {
    std::unique_lock lock(mutex_);
    // The check comes before the append, so one append can take the waiting bytes past
    // kMostWaitingBytes.
    taken_.wait(lock, [this] { return abandoned_ || waiting_.size() < kMostWaitingBytes; });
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
  bool finished = false;
  {
    const std::lock_guard lock(mutex_);
    // No copy: the loop's emptied buffer goes back to the worker to fill.
    into.swap(waiting_);
    wakePending_ = false;
    finished = finished_;
  }
  taken_.notify_one();
  return finished;
}

void SearchOutput::Abandon() {
  {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    waiting_ = {};
  }
  taken_.notify_one();
}

void SearchOutput::WakeIf(bool wake) const {
  if (wake) wake_();
}

}  // namespace trasomat

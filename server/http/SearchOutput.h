#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "documents/LineSender.h"

namespace trasomat {

// The answer of a search, written by a search worker while the loop of its
// connection sends it. The bytes wait here until the loop takes them, at most
// kMostWaitingBytes (and the journey being written): a worker whose peer does
// not read waits for it, so that such peers cost no more than that each. The
// loop's send limit ends the wait, as it abandons the output. The loop is
// woken once a piece worth a send has gathered, and when the answer is
// complete.
class SearchOutput final : public LineSender {
 public:
  // Bytes that gather before the loop is woken: a header and a short document
  // leave in one send, and a long one costs few wake-ups.
  static constexpr size_t kPieceBytes = 16 * 1024;
  static constexpr size_t kMostWaitingBytes = 4 * kPieceBytes;

  // `wake` tells the loop to take what waits; it is called on the worker's
  // thread, without a lock held.
  explicit SearchOutput(std::function<void()> wake) : wake_(std::move(wake)) {}

  // The worker's side; each waits while the bytes that wait are at the limit.
  // Once abandoned, SendPiece returns false and the search ends there.
  void SendLine(std::string_view text) override;
  bool SendPiece(std::string_view bytes) override;
  void Finish();  // the answer is complete
  bool IsAbandoned() const;

  // The loop's side. Hands what waits over in `into`, which must be empty;
  // true when the answer is complete and everything has been taken.
  bool TakeWaiting(std::string& into);
  // The connection has ended: nothing more is sent, so nothing more need be made.
  void Abandon();

 private:
  bool Append(std::string_view text, std::string_view lineEnd);
  void WakeIf(bool wake) const;

  const std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable taken_;  // the loop took the bytes, or abandoned them
  std::string waiting_;
  bool finished_ = false;
  bool abandoned_ = false;
  bool wakePending_ = false;  // woken, and the loop has not taken the bytes yet
};

}  // namespace trasomat

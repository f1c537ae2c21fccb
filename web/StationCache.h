#pragma once
// The server's station list, fetched once and kept. A restarted server may
// carry another timetable, so the list is fetched again when it is older than
// its maximum age, after the server could not be reached, and whenever
// Forget() says that the server no longer knows one of its names.
//
// A silent server must not hold up everyone who asks: one fetch runs at a
// time, and those who ask meanwhile get the list kept so far, or, when there
// is none, wait for that fetch and share its outcome. After a failed fetch
// the failure is the answer, at once, until the retry interval has passed.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "Failure.h"
#include "StationMatcher.h"
#include "UpstreamClient.h"

namespace trasomat::web {

using Stations = std::shared_ptr<const StationMatcher>;

class StationCache {
 public:
  StationCache(const UpstreamClient& upstream, std::chrono::seconds maxAge,
               std::chrono::seconds retryInterval = std::chrono::seconds(5));

  // The kept list, a fresh one from the server, or why there is none.
  Result<Stations, Failure> Get();
  // The kept list is out of date: the next Get fetches it again.
  void Forget();

 private:
  using Clock = std::chrono::steady_clock;

  // Whether the kept list can be given without asking the server.
  bool IsFresh(Clock::time_point now) const;
  // The kept list, or the failure of the last fetch when there is no list.
  Result<Stations, Failure> GetKept() const;
  Result<Stations, Failure> FetchFromServer() const;

  const UpstreamClient& upstream_;
  const std::chrono::seconds maxAge_;
  const std::chrono::seconds retryInterval_;
  std::mutex mutex_;  // guards what follows; never held while the server is asked
  std::condition_variable fetchEnded_;
  bool fetching_ = false;
  Stations stations_;
  Clock::time_point fetchedAt_;
  bool outdated_ = false;
  std::optional<Failure> failure_;  // of the last fetch, when it failed
  Clock::time_point failedAt_;
};

}  // namespace trasomat::web

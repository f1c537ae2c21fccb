#pragma once
// The server's station list, fetched once and kept. A restarted server may
// carry another timetable, so the list is fetched again when it is older than
// its maximum age, after the server could not be reached, and whenever
// Forget() says that the server no longer knows one of its names.

#include <chrono>
#include <memory>
#include <mutex>

#include "Failure.h"
#include "StationMatcher.h"
#include "UpstreamClient.h"

using Stations = std::shared_ptr<const StationMatcher>;

class StationCache {
 public:
  StationCache(const UpstreamClient& upstream, std::chrono::seconds maxAge);

  // The kept list, or a fresh one from the server.
  OrFailure<Stations> Get();
  void Forget();

 private:
  const UpstreamClient& upstream_;
  const std::chrono::seconds maxAge_;
  std::mutex mutex_;  // one fetch at a time; the others wait for its list
  Stations stations_;
  std::chrono::steady_clock::time_point fetched_;
};

/*
 * Keeps the server's station list behind one mutex. Get gives the list while it is fresh, lets one
 * caller fetch a new one with the mutex released, and sends other callers to the list kept so far.
 * When there is no kept list, those callers wait on fetchEnded_ until the fetch ends.
 */
#include "StationCache.h"

#include "AnswerDocuments.h"
#include "UpstreamFailures.h"

namespace trasomat::web {

StationCache::StationCache(const UpstreamClient& upstream, std::chrono::seconds maxAge,
                           std::chrono::seconds retryInterval)
    : upstream_(upstream), maxAge_(maxAge), retryInterval_(retryInterval) {}

Result<Stations, Failure> StationCache::Get() {
  std::unique_lock lock(mutex_);
  if (IsFresh(Clock::now())) return stations_;
  if (fetching_) {
    // Only a caller with no list waits. After the wait, GetKept gives the new list, or the failure
    // when the fetch failed.
    if (!stations_) fetchEnded_.wait(lock, [this] { return !fetching_; });
    return GetKept();
  }
  // No new fetch within the retry interval after a failure: the kept list is given when there is
  // one, else the stored failure.
  if (failure_ && Clock::now() - failedAt_ < retryInterval_) return GetKept();

  fetching_ = true;
  lock.unlock();
  Result<Stations, Failure> fetched = FetchFromServer();
  lock.lock();
  fetching_ = false;
  if (fetched) {
    stations_ = *fetched;
    fetchedAt_ = Clock::now();
    outdated_ = false;
    failure_.reset();
  } else {
    failure_ = fetched.GetError();
    failedAt_ = Clock::now();
  }
  fetchEnded_.notify_all();
  return GetKept();
}

void StationCache::Forget() {
  const std::lock_guard lock(mutex_);
  outdated_ = true;
}

bool StationCache::IsFresh(Clock::time_point now) const {
  return stations_ && !outdated_ && now - fetchedAt_ < maxAge_;
}

Result<Stations, Failure> StationCache::GetKept() const {
  if (stations_) return stations_;
  return Fail(*failure_);
}

Result<Stations, Failure> StationCache::FetchFromServer() const {
  const UpstreamReply reply = upstream_.FetchStationList();
  if (reply.outcome != UpstreamReply::Outcome::kDocument) return Fail(UpstreamFailure(reply, upstream_));
  std::optional<std::vector<std::string>> names = ReadStationList(reply.body);
  if (!names) return Fail(UnreadableAnswer(upstream_));
  return Stations(std::make_shared<const StationMatcher>(std::move(*names)));
}

}  // namespace trasomat::web

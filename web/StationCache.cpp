#include "StationCache.h"

#include "AnswerDocuments.h"
#include "UpstreamFailures.h"

StationCache::StationCache(const UpstreamClient& upstream, std::chrono::seconds maxAge)
    : upstream_(upstream), maxAge_(maxAge) {}

OrFailure<Stations> StationCache::Get() {
  const std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (stations_ && now - fetched_ < maxAge_) return stations_;
  stations_.reset();
  const UpstreamReply reply = upstream_.FetchStationList();
  if (reply.outcome != UpstreamReply::Outcome::kDocument) return UpstreamFailure(reply, upstream_);
  std::optional<std::vector<std::string>> names = ReadStationList(reply.body);
  if (!names) return UnreadableAnswer(upstream_);
  stations_ = std::make_shared<const StationMatcher>(std::move(*names));
  fetched_ = now;
  return stations_;
}

void StationCache::Forget() {
  const std::lock_guard lock(mutex_);
  stations_.reset();
}

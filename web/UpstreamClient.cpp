#include "UpstreamClient.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "common/Protocol.h"

namespace trasomat::web {

namespace {

// Ends an exchange at its deadline, from a thread of its own: the library's
// time-outs bound each wait for the next bytes, so that a server sending a
// byte a second would keep a request waiting for as long as it likes.
class ExchangeDeadline {
 public:
  ExchangeDeadline(std::chrono::seconds time, std::function<void()> stop)
      : thread_([this, time, stop = std::move(stop)] { StopAt(time, stop); }) {}
  ~ExchangeDeadline() {
    {
      const std::lock_guard lock(mutex_);
      over_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }
  ExchangeDeadline(const ExchangeDeadline&) = delete;
  ExchangeDeadline& operator=(const ExchangeDeadline&) = delete;

 private:
  // A stop finds no connection to cut while one is still being made: it is
  // repeated until the exchange is over.
  static constexpr std::chrono::milliseconds kRepeat{50};

  void StopAt(std::chrono::seconds time, const std::function<void()>& stop) {
    std::unique_lock lock(mutex_);
    if (ended_.wait_for(lock, time, [this] { return over_; })) return;
    do {
      stop();
    } while (!ended_.wait_for(lock, kRepeat, [this] { return over_; }));
  }

  std::mutex mutex_;
  std::condition_variable ended_;
  bool over_ = false;
  std::thread thread_;  // last: it starts once the rest is there
};

// One query piece; an empty value leaves the key out altogether.
std::string QueryPiece(const char* name, std::string value) {
  if (value.empty()) return {};
  std::replace(value.begin(), value.end(), ' ', '+');
  return std::string(name) + "=" + value + "&";
}

}  // namespace

std::string SearchTarget(const UpstreamSearch& search) {
  return std::string(ProtocolPath::kJourneySearch) + "?" + QueryPiece(QueryKeys::kFrom, search.from) +
         QueryPiece(QueryKeys::kTo, search.to) + QueryPiece(QueryKeys::kDeparture, search.departure) +
         QueryPiece(QueryKeys::kTransfers, search.transfers) + QueryPiece(QueryKeys::kCount, search.count) +
         QueryPiece(QueryKeys::kVia, search.via);
}

UpstreamClient::UpstreamClient(std::string host, int port, std::chrono::seconds timeout)
    : host_(std::move(host)), port_(port), timeout_(timeout) {}

std::string UpstreamClient::GetAddress() const {
  const bool ipv6 = host_.find(':') != std::string::npos;
  return (ipv6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

UpstreamReply UpstreamClient::FetchStationList() const { return Get(ProtocolPath::kStationList); }

UpstreamReply UpstreamClient::FindJourneys(const UpstreamSearch& search) const { return Get(SearchTarget(search)); }

UpstreamReply UpstreamClient::Get(const std::string& target) const {
  httplib::Client client(host_, port_);
  // The server reads the target's bytes as they are: Windows-1250 letters
  // must not be percent-encoded on the way.
  client.set_url_encode(false);
  client.set_keep_alive(false);
  client.set_connection_timeout(timeout_);
  client.set_read_timeout(timeout_);
  client.set_write_timeout(timeout_);
  const ExchangeDeadline deadline(timeout_, [&client] { client.stop(); });
  UpstreamReply reply;
  bool tooLarge = false;
  // The body is taken piece by piece, so that reading stops at the limit.
  const httplib::Result result = client.Get(target, [&](const char* data, std::size_t length) {
    tooLarge = length > kLargestAnswer - reply.body.size();
    if (!tooLarge) reply.body.append(data, length);
    return !tooLarge;
  });
  if (tooLarge) {
    reply.outcome = UpstreamReply::Outcome::kTooLarge;
    reply.body.clear();
    reply.body.shrink_to_fit();
    return reply;
  }
  if (!result) {
    reply.body.clear();
    return reply;
  }
  reply.status = result->status;
  reply.outcome = result->status == 200 ? UpstreamReply::Outcome::kDocument : UpstreamReply::Outcome::kHttpError;
  return reply;
}

}  // namespace trasomat::web

#include "UpstreamClient.h"

#include <httplib.h>

#include <algorithm>

#include "common/Protocol.h"

namespace {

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

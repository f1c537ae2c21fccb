#pragma once
// The timetable server's protocol, spoken as the desktop client speaks it:
// GET /SeznamStanic and GET /NajdiSpojeni with raw Windows-1250 bytes in the
// query and blanks written as "+". One connection per request.

#include <chrono>
#include <cstddef>
#include <string>

namespace trasomat::web {

// A search as the server's six keys, in Windows-1250; an empty text leaves
// its key out, so the server takes its own default.
struct UpstreamSearch {
  std::string from;
  std::string to;
  std::string via;
  std::string departure;
  std::string transfers;
  std::string count;
};

// One answer of the server.
struct UpstreamReply {
  enum class Outcome {
    kDocument,     // status 200; the body is the document, Windows-1250
    kUnreachable,  // no connection, or no answer within the time-out
    kHttpError,    // another status, as a proxy in front of the server sends
    kTooLarge,     // more than kLargestAnswer bytes; the rest was not read
  };
  Outcome outcome = Outcome::kUnreachable;
  int status = 0;
  std::string body;
};

// The most that is read of one answer. The largest real answers (the
// station list of a city's buses, twenty journeys with ten changes) stay
// far below it; anything larger is not taken into memory.
inline constexpr std::size_t kLargestAnswer = 4 * 1024 * 1024;

class UpstreamClient {
 public:
  // `timeout` bounds each exchange as a whole: connecting, sending the
  // request and reading the whole answer.
  UpstreamClient(std::string host, int port, std::chrono::seconds timeout);

  UpstreamReply FetchStationList() const;
  UpstreamReply FindJourneys(const UpstreamSearch& search) const;

  // "host:port", for messages.
  std::string GetAddress() const;

 private:
  UpstreamReply Get(const std::string& target) const;

  std::string host_;
  int port_;
  std::chrono::seconds timeout_;
};

// "/NajdiSpojeni?" followed by "name=value&" for odkud, kam, odjezd, prestupy,
// spojeni and pres, in this order, each value with its blanks turned into "+"
// and every other byte as it is.
std::string SearchTarget(const UpstreamSearch& search);

}  // namespace trasomat::web

#include "UpstreamFailures.h"

#include <iostream>

namespace {

// One line on standard error for whoever runs the front end; people get the
// message without the server's address.
void Report(const UpstreamClient& upstream, const std::string& what) {
  std::cerr << ("trasomat-web: " + upstream.Address() + " " + what + "\n") << std::flush;
}

}  // namespace

Failure UpstreamFailure(const UpstreamReply& reply, const UpstreamClient& upstream) {
  Report(upstream, reply.outcome == UpstreamReply::Outcome::kHttpError
                       ? "answered with HTTP status " + std::to_string(reply.status)
                       : "cannot be reached");
  return BadGateway("Server jízdních řádů teď neodpovídá. Zkuste to prosím za chvíli znovu.");
}

Failure UnreadableAnswer(const UpstreamClient& upstream) {
  Report(upstream, "sent an answer that is no timetable document");
  return BadGateway("Serveru jízdních řádů teď nerozumíme. Zkuste to prosím za chvíli znovu.");
}

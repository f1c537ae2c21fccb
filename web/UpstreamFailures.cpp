/*
 * Builds the bad-gateway failures for requests the timetable server does not serve. Each one first
 * writes a report line to standard error that names the server's address and the cause.
 */
#include "UpstreamFailures.h"

#include <iostream>

namespace trasomat::web {

namespace {

constexpr const char* kNoAnswer = "Server jízdních řádů teď neodpovídá. Zkuste to prosím za chvíli znovu.";
constexpr const char* kNotUnderstood = "Serveru jízdních řádů teď nerozumíme. Zkuste to prosím za chvíli znovu.";

// One line on standard error for whoever runs the front end; people get the
// message without the server's address.
void Report(const UpstreamClient& upstream, const std::string& what) {
  // The line is built as one string and written in a single insertion, so its parts are not split
  // by other output between them.
  std::cerr << ("trasomat-web: " + upstream.GetAddress() + " " + what + "\n") << std::flush;
}

std::string Why(const UpstreamReply& reply) {
  switch (reply.outcome) {
    case UpstreamReply::Outcome::kHttpError:
      return "answered with HTTP status " + std::to_string(reply.status);
    case UpstreamReply::Outcome::kTooLarge:
      return "sent an answer of more than " + std::to_string(kLargestAnswer) + " bytes";
    case UpstreamReply::Outcome::kDocument:
    case UpstreamReply::Outcome::kUnreachable:
      break;
  }
  // kDocument and kUnreachable fall through to the same text.
  return "cannot be reached";
}

}  // namespace

Failure UpstreamFailure(const UpstreamReply& reply, const UpstreamClient& upstream) {
  Report(upstream, Why(reply));
  // Only an oversized answer is reported as not understood. Unreachable servers and HTTP error
  // statuses get the no-answer message.
  return BadGateway(reply.outcome == UpstreamReply::Outcome::kTooLarge ? kNotUnderstood : kNoAnswer);
}

Failure UnreadableAnswer(const UpstreamClient& upstream) {
  Report(upstream, "sent an answer that is no timetable document");
  return BadGateway(kNotUnderstood);
}

Failure UnknownServerError(const std::string& text, const UpstreamClient& upstream) {
  Report(upstream, "refused a search: " + text);
  return BadGateway("Server jízdních řádů hledání odmítl. Zkuste to prosím za chvíli znovu.");
}

}  // namespace trasomat::web

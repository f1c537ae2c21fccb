#pragma once
// What people are told when the timetable server does not serve a request.

#include "Failure.h"
#include "UpstreamClient.h"

namespace trasomat::web {

// For an answer that is no document: no connection, a time-out, an HTTP
// error status of a proxy in front of the server, or too many bytes.
Failure UpstreamFailure(const UpstreamReply& reply, const UpstreamClient& upstream);

// For a document that is not understood.
Failure UnreadableAnswer(const UpstreamClient& upstream);

// For an error text of the server that this front end does not know.
Failure UnknownServerError(const std::string& text, const UpstreamClient& upstream);

}  // namespace trasomat::web

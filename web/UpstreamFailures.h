#pragma once
// What people are told when the timetable server does not serve a request.

#include "Failure.h"
#include "UpstreamClient.h"

// For an answer that is no document: no connection, a time-out, or an HTTP
// error status of a proxy in front of the server.
Failure UpstreamFailure(const UpstreamReply& reply, const UpstreamClient& upstream);

// For a document that is not understood.
Failure UnreadableAnswer(const UpstreamClient& upstream);

#pragma once

#include <string>

#include "documents/LineSender.h"
#include "documents/SharedDocument.h"
#include "http/Request.h"
#include "http/SearchJob.h"
#include "http/ServedTimetable.h"

// Every answer of the service is written here: the status line and header,
// then the document. A good answer echoes the client's protocol token; the
// error answer always says HTTP/1.0.

namespace trasomat {

// The log text that tells what the request gets (without the connection number).
std::string DescribeAnswer(const Request& request);

// An answer a loop makes at once: the connection's own bytes (the header, an
// error document), then a document shared with other connections, if any.
struct ReadyAnswer {
  std::string own;
  SharedDocument shared;
};

// The answers a loop makes at once: the main page, the station list and the
// error document.
ReadyAnswer MakeAnswer(const Request& request, const ServedTimetable& served);

// The answer of a search request, on a search worker; one that started later
// than it had to is refused as the full queue refuses.
void AnswerSearch(SearchJob& job, SearchWorkerContext& context);

// The search that finds the search queue full.
Request OverloadedRequest();

}  // namespace trasomat

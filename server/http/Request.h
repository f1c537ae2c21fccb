#pragma once

#include <string>

#include "http/RequestReader.h"
#include "http/SearchParameters.h"
#include "timetable/Timetable.h"

namespace trasomat {

// What a request asks for, once its request line has been checked.
enum class Answer {
  kError,  // errorText says why
  kMainPage,
  kStationList,
  kJourneys,
};

struct Request {
  Answer answer = Answer::kError;
  std::string protocol;   // the client's protocol token, echoed in a good answer's status line
  std::string errorText;  // the last failed check's message, empty for a good request
  CheckedSearch search;   // for kJourneys
};

// Splits the request line ("GET /path?query HTTP/1.x") and checks method,
// protocol and path in this order, each failure replacing the error text; for
// /NajdiSpojeni the query's search parameters are read and checked as well.
// `now` is the default departure of a search. A protocol token must be
// printable to be echoed; the error text shows every control byte of the
// request as a question mark.
Request ParseRequest(std::string requestLine, const Timetable& timetable, MinuteOfDay now);

// The request that `reader` has read. One whose reading was ended by a limit
// is refused as a whole.
Request ReadRequest(const RequestReader& reader, const Timetable& timetable, MinuteOfDay now);

// A request that is answered with an error text of its own.
Request RefusedRequest(std::string errorText);

}  // namespace trasomat

#pragma once

#include <string>

#include "http/SearchParameters.h"
#include "http/TcpSocket.h"
#include "timetable/Timetable.h"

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
  SearchParameters search;
};

// Splits the request line ("GET /path?query HTTP/1.x") and checks method,
// protocol and path in this order, each failure replacing the error text; for
// /NajdiSpojeni the query's search parameters are read and checked as well.
// `now` is the default departure of a search.
Request ParseRequest(std::string requestLine, const Timetable& timetable, MinuteOfDay now);

// Reads the request line and the header lines up to the first blank one, and
// parses the request. A request whose reading was ended by a receive limit is
// refused as a whole.
Request ReadRequest(TcpSocket& socket, const Timetable& timetable);

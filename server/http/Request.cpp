#include "http/Request.h"

#include <algorithm>

#include "common/Protocol.h"
#include "common/ServerErrors.h"
#include "http/ControlBytes.h"
#include "http/TakeToken.h"

namespace trasomat {

namespace {

// HTTP/ and anything printable after it (a blank ends the token anyway): the
// token goes back in the status line.
bool IsSupportedProtocol(const std::string& protocol) {
  return protocol.starts_with("HTTP/") && std::none_of(protocol.begin(), protocol.end(), IsControlByte);
}

// A search's query is read even when the request line has failed a check: a
// pair it cannot read replaces that message. Only a request without any
// failure so far has its fields checked.
Request WithSearch(Request request, const std::string& query, const Timetable& timetable, MinuteOfDay now) {
  Result<SearchFields> read = ReadSearchFields(query);
  if (!read) {
    request.errorText = read.GetError();
    return request;
  }
  if (!request.errorText.empty()) return request;
  Result<CheckedSearch> checked = CheckSearchFields(*read, timetable, now);
  if (!checked) {
    request.errorText = checked.GetError();
    return request;
  }
  request.search = std::move(checked).GetValue();
  return request;
}

}  // namespace

Request ParseRequest(std::string requestLine, const Timetable& timetable, MinuteOfDay now) {
  std::string method = TakeToken(requestLine, ' ');
  std::string target = TakeToken(requestLine, ' ');
  std::string path = TakeToken(target, '?');  // the target keeps the query
  Request request;
  request.protocol = TakeToken(requestLine, ' ');

  if (method != "GET") {
    request.errorText = ServerErrors::kMethodNotGet.Write();
  }
  if (!IsSupportedProtocol(request.protocol)) {
    request.errorText = ServerErrors::kUnsupportedProtocol.Write(request.protocol);
  }
  Answer answer = Answer::kError;
  if (path == ProtocolPath::kMainPage) {
    answer = Answer::kMainPage;
  } else if (path == ProtocolPath::kStationList) {
    answer = Answer::kStationList;
  } else if (path == ProtocolPath::kJourneySearch) {
    answer = Answer::kJourneys;
    request = WithSearch(std::move(request), target, timetable, now);
  } else {
    request.errorText = ServerErrors::kUnsupportedPath.Write(path);
  }
  request.answer = request.errorText.empty() ? answer : Answer::kError;
  request.errorText = WithoutControlBytes(request.errorText);
  return request;
}

Request ReadRequest(const RequestReader& reader, const Timetable& timetable, MinuteOfDay now) {
  switch (reader.GetEnd()) {
    case RequestEnd::kLineTooLong:
      return RefusedRequest(ServerErrors::kRequestLineTooLong.Write());
    case RequestEnd::kTimeUp:
      return RefusedRequest(ServerErrors::kRequestTooLate.Write());
    default:
      return ParseRequest(reader.GetRequestLine(), timetable, now);
  }
}

Request RefusedRequest(std::string errorText) {
  Request refused;
  refused.errorText = std::move(errorText);
  return refused;
}

}  // namespace trasomat

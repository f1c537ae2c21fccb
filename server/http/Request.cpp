#include "http/Request.h"

#include "http/DepartureTime.h"
#include "http/TakeToken.h"
#include "http/UpToNul.h"

namespace {

bool IsBlankLine(const std::string& line) {
  return line.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// The header lines are not interpreted: they are read and dropped up to the
// blank line that ends them (or the end of the input).
std::string ReceiveRequestLine(TcpSocket& socket) {
  std::string requestLine;
  socket.ReceiveLine(requestLine);
  std::string header;
  while (socket.ReceiveLine(header) && !IsBlankLine(header)) {
  }
  return requestLine;
}

std::string LimitMessage(ReceiveEnd end) {
  return end == ReceiveEnd::kLineTooLong ? "Radek pozadavku je prilis dlouhy!"
                                         : "Pozadavek nebyl prijat vcas!";
}

bool HasLimitEnded(ReceiveEnd end) {
  return end == ReceiveEnd::kLineTooLong || end == ReceiveEnd::kTimeUp;
}

}  // namespace

Request ParseRequest(std::string requestLine, const Timetable& timetable, MinuteOfDay now) {
  std::string method = TakeToken(requestLine, ' ');
  std::string target = TakeToken(requestLine, ' ');
  std::string path = TakeToken(target, '?');  // the target keeps the query
  Request request;
  request.protocol = TakeToken(requestLine, ' ');
  request.search = DefaultSearchParameters(now);

  if (method != "GET") {
    request.errorText = "Ocekavane slovo GET nebylo nalezeno!";
  }
  if (request.protocol.compare(0, 5, "HTTP/") != 0) {
    request.errorText = "Protokol " + UpToNul(request.protocol) + " neni podporovan!";
  }
  Answer answer = Answer::kError;
  if (path == "/") {
    answer = Answer::kMainPage;
  } else if (path == "/SeznamStanic") {
    answer = Answer::kStationList;
  } else if (path == "/NajdiSpojeni") {
    answer = Answer::kJourneys;
    ReadAndCheckSearchParameters(target, timetable, request.search, request.errorText);
  } else {
    request.errorText = "Nepodporovane url " + UpToNul(path) + "!";
  }
  request.answer = request.errorText.empty() ? answer : Answer::kError;
  return request;
}

Request ReadRequest(TcpSocket& socket, const Timetable& timetable) {
  std::string requestLine = ReceiveRequestLine(socket);
  if (HasLimitEnded(socket.GetReceiveEnd())) {
    Request refused;
    refused.errorText = LimitMessage(socket.GetReceiveEnd());
    return refused;
  }
  return ParseRequest(std::move(requestLine), timetable, LocalMinuteOfDay());
}

/*
 * Builds the HTTP answers. The main page and station list are a header in the connection's own
 * bytes plus a shared document. An error is a header and the error document alone. A search
 * streams its header and journeys to the job's output on a search worker. DescribeAnswer gives the
 * log text for each case.
 */
#include "http/Answer.h"

#include "common/ServerErrors.h"
#include "documents/Documents.h"
#include "documents/TextSender.h"
#include "http/ErrorDocument.h"

namespace trasomat {

namespace {

// Status line, the one header field and the empty line that ends the header
// block; it goes out together with the start of the document.
void SendHeader(LineSender& output, const std::string& protocol, const char* contentType) {
  // The header goes out as a piece, without a line end, because it already ends with the empty
  // line.
  output.SendPiece(protocol + " 200 OK\r\nContent-type: " + contentType + "\r\n\r\n");
}

void SendError(LineSender& output, const std::string& errorText) {
  SendHeader(output, "HTTP/1.0", "text/xml");
  output.SendLine(MakeErrorDocument(errorText));
}

}  // namespace

std::string DescribeAnswer(const Request& request) {
  switch (request.answer) {
    case Answer::kMainPage:
      return "Zobrazuji hlavní nabídku.";
    case Answer::kStationList:
      return "Zasílání seznamu všech stanic.";
    case Answer::kJourneys:
      return "Hledání spojení z " + request.search.fromName + " do " + request.search.toName + ".";
    case Answer::kError:
      break;
  }
  return "Při parsování došlo k chybě: " + request.errorText;
}

ReadyAnswer MakeAnswer(const Request& request, const ServedTimetable& served) {
  TextSender own;
  switch (request.answer) {
    case Answer::kMainPage:
      SendHeader(own, request.protocol, "text/html");
      return {std::move(own.text), GetMainPage()};
    case Answer::kStationList:
      SendHeader(own, request.protocol, "text/xml");
      return {std::move(own.text), served.stationList.GetDocument()};
    // A journeys request falls through here to the error document, built from the request's
    // errorText.
    case Answer::kJourneys:
    case Answer::kError:
      break;
  }
  SendError(own, request.errorText);
  return {std::move(own.text), nullptr};
}

void AnswerSearch(SearchJob& job, SearchWorkerContext& context) {
  // A job whose startBy has passed gets the overload error instead of a search, with the same text
  // that OverloadedRequest carries.
  if (SearchJob::Clock::now() >= job.startBy) {
    SendError(*job.output, ServerErrors::kOverloaded.Write());
    return;
  }
  const Request& request = job.request;
  const CheckedSearch& search = request.search;
  SendHeader(*job.output, request.protocol, "text/xml");
  SendJourneys(*job.output, job.timetable->indexed, search.query, search.count, context.storage);
}

Request OverloadedRequest() { return RefusedRequest(ServerErrors::kOverloaded.Write()); }

}  // namespace trasomat

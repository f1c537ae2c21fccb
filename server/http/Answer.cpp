#include "http/Answer.h"

#include "documents/Documents.h"
#include "http/ErrorDocument.h"
#include "http/UpToNul.h"

namespace {

// Status line, the one header field and the empty line that ends the header
// block. The socket holds it back and sends it with the document.
void SendHeader(TcpSocket& socket, const std::string& protocol, const char* contentType) {
  std::string header = UpToNul(protocol) + " 200 OK\r\nContent-type: " + contentType + "\r\n\r\n";
  socket.SendPiece(header);
}

// Each thread that serves connections keeps one search storage for all its
// searches.
SearchStorage& SearchStorageOfThisThread() {
  thread_local SearchStorage storage;
  return storage;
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

void SendAnswer(TcpSocket& socket, const Request& request, const IndexedTimetable& timetable,
                const StationList& stationList) {
  const SearchParameters& search = request.search;
  switch (request.answer) {
    case Answer::kMainPage:
      SendHeader(socket, request.protocol, "text/html");
      SendMainPage(socket);
      return;
    case Answer::kStationList:
      SendHeader(socket, request.protocol, "text/xml");
      stationList.Send(socket);
      return;
    case Answer::kJourneys:
      SendHeader(socket, request.protocol, "text/xml");
      SendJourneys(socket, timetable, search.GetQuery(), search.count, SearchStorageOfThisThread());
      return;
    case Answer::kError:
      break;
  }
  SendHeader(socket, "HTTP/1.0", "text/xml");
  socket.SendLine(MakeErrorDocument(request.errorText).c_str());
}

#include "QueryUrl.h"

namespace {

QByteArray ServerBase(const QByteArray& server, const QByteArray& port) {
  return "http://" + server + ":" + port;
}

}  // namespace

QByteArray MakeParam(const QByteArray& name, const QByteArray& value) {
  if (value.isEmpty()) {
    return {};
  }
  QByteArray piece = value;
  piece.replace(' ', '+');
  return name + "=" + piece + "&";
}

QByteArray MakeStationListUrl(const QByteArray& server, const QByteArray& port) {
  return ServerBase(server, port) + "/SeznamStanic";
}

QByteArray MakeSearchUrl(const QByteArray& server, const QByteArray& port,
                         const SearchRequest& request) {
  QByteArray url = ServerBase(server, port) + "/NajdiSpojeni?";
  url += MakeParam("odkud", request.from);
  url += MakeParam("kam", request.to);
  url += MakeParam("odjezd", request.departure);
  url += MakeParam("prestupy", request.transfers);
  url += MakeParam("spojeni", request.count);
  // The via list's first item "--- přes není zadáno ---" stands for no via
  // station, and so does any other item that begins with a dash.
  if (!request.via.startsWith('-')) {
    url += MakeParam("pres", request.via);
  }
  return url;
}

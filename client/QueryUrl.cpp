#include "QueryUrl.h"

#include "common/Protocol.h"

namespace dotaznik {

namespace {

QByteArray ServerBase(const QByteArray& server, const QByteArray& port) { return "http://" + server + ":" + port; }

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
  return ServerBase(server, port) + trasomat::ProtocolPath::kStationList;
}

QByteArray MakeSearchUrl(const QByteArray& server, const QByteArray& port, const SearchRequest& request) {
  QByteArray url = ServerBase(server, port) + trasomat::ProtocolPath::kJourneySearch + "?";
  url += MakeParam(trasomat::QueryKeys::kFrom, request.from);
  url += MakeParam(trasomat::QueryKeys::kTo, request.to);
  url += MakeParam(trasomat::QueryKeys::kDeparture, request.departure);
  url += MakeParam(trasomat::QueryKeys::kTransfers, request.transfers);
  url += MakeParam(trasomat::QueryKeys::kCount, request.count);
  // The via list's first item "--- přes není zadáno ---" stands for no via
  // station, and so does any other item that begins with a dash.
  if (!request.via.startsWith('-')) {
    url += MakeParam(trasomat::QueryKeys::kVia, request.via);
  }
  return url;
}

}  // namespace dotaznik

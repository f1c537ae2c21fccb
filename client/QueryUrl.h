#pragma once
// The two request URLs the client sends. Everything here is Windows-1250 bytes,
// exactly as they go onto the wire.

#include <QByteArray>

namespace dotaznik {

// One query piece "name=value&" with every blank of the value turned into "+";
// nothing else is escaped, so Czech letters travel as raw bytes. An empty value
// gives an empty piece: the parameter is left out of the URL.
QByteArray MakeParam(const QByteArray& name, const QByteArray& value);

// "http://server:port/SeznamStanic", the texts taken as they stand.
QByteArray MakeStationListUrl(const QByteArray& server, const QByteArray& port);

// What the "Dotaz" page asks for, as the user's texts.
struct SearchRequest {
  QByteArray from;
  QByteArray to;
  QByteArray departure;
  QByteArray transfers;
  QByteArray count;
  QByteArray via;  // an item beginning with "-" means "no via station"
};

// "http://server:port/NajdiSpojeni?" and the pieces odkud, kam, odjezd,
// prestupy, spojeni and pres, in this order.
QByteArray MakeSearchUrl(const QByteArray& server, const QByteArray& port, const SearchRequest& request);

}  // namespace dotaznik

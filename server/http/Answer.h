#pragma once

#include <string>

#include "documents/StationList.h"
#include "http/Request.h"
#include "http/TcpSocket.h"
#include "search/IndexedTimetable.h"

// The log text that tells what the request gets (without the connection number).
std::string DescribeAnswer(const Request& request);

// Sends the status line and header, then the document. A good answer echoes
// the client's protocol token; the error answer always says HTTP/1.0.
void SendAnswer(TcpSocket& socket, const Request& request, const IndexedTimetable& timetable,
                const StationList& stationList);

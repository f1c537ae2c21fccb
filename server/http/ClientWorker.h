#pragma once

#include "documents/StationList.h"
#include "http/ServerWindowLink.h"
#include "http/TcpSocket.h"
#include "search/IndexedTimetable.h"

// What the listener hands to the worker of one accepted connection.
struct ClientJob {
  SocketHandle socket;             // the accepted connection
  const IndexedTimetable* timetable;  // shared by all workers, read only
  const StationList* stationList;  // of that timetable, shared by all workers
  ServerWindowLink* window;        // where the log lines and busy/idle go
  ReceiveLimits limits;            // how long and how much the request may take to arrive
  SendLimits sendLimits = {};      // how long the answer may take to be taken in
  SharedThread* sharedThread = nullptr;  // the loop serving it, when the worker has no thread of its own
};

// Serves the one request of the connection: logs it (three lines), switches
// the window to busy and back, answers and closes. Owns and frees the job.
void ClientWorker(ClientJob* job);

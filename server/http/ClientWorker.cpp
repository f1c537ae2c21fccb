/*
 * Serves one accepted connection on the calling thread: it wraps the handle in a TcpSocket with
 * the job's receive and send limits, reads the single request against the shared timetable, sends
 * its answer and closes. Three log lines, each prefixed with the connection number, frame the
 * work, and the window shows busy between them.
 */
#include "http/ClientWorker.h"

#include <memory>
#include <string>

#include "http/Answer.h"
#include "http/Request.h"
#include "http/Stopwatch.h"

namespace {

// Every log line of a request starts with its connection number.
void LogRequestLine(ServerWindowLink& window, SocketHandle connection, const std::string& text) {
  window.Log((std::to_string(connection) + " - " + text).c_str());
}

}  // namespace

void ClientWorker(ClientJob* job) {
  // Takes ownership, so the job is freed whenever this function returns.
  std::unique_ptr<ClientJob> owned(job);
  ServerWindowLink& window = *job->window;
  TcpSocket socket;
  socket.Attach(job->socket);
  socket.LimitReceiving(job->limits);
  socket.LimitSending(job->sendLimits);
  if (job->sharedThread != nullptr) {
    socket.ServeOnSharedThread(*job->sharedThread);
  }
  // Started before the first log line, so the logged milliseconds cover reading, answering and
  // logging.
  Stopwatch stopwatch;

  LogRequestLine(window, job->socket, "Navázáno spojení.");
  window.SetBusy();
  Request request = ReadRequest(socket, job->timetable->timetable);
  LogRequestLine(window, job->socket, DescribeAnswer(request));
  SendAnswer(socket, request, *job->timetable, *job->stationList);
  LogRequestLine(window, job->socket,
                 "Ukončeno spojení [" + std::to_string(stopwatch.ElapsedMilliseconds()) + " ms].");
  window.SetIdle();
  socket.Close();
}

#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>

#include "http/TcpSocket.h"

// Threads that take connections from the listener themselves and each serve
// the connection it took. Idle threads wait in accept; the one that gets a
// connection first makes sure another waits there, starting a new thread when
// none does, and then serves the connection on its own. So a connection
// reaches the thread that serves it without a hand-over, and a slow peer
// holds up nobody but its own thread. A thread that has waited `idleTime`
// without a connection ends, unless it is the last one waiting.
//
// Lives until the process ends: its threads are never stopped.
class AcceptingThreads {
 public:
  using ConnectionTask = std::function<void(SocketHandle connection)>;

  // `serve` serves and closes one connection. `refuse` closes a connection
  // that only the thread which took it could serve, because no new thread can
  // be started: serving it there would leave nobody to accept.
  AcceptingThreads(TcpSocket& listener, std::chrono::milliseconds idleTime, ConnectionTask serve,
                   ConnectionTask refuse);
  AcceptingThreads(const AcceptingThreads&) = delete;
  AcceptingThreads& operator=(const AcceptingThreads&) = delete;

  // The calling thread joins the accepting threads. Returns when the listener
  // fails for good, or when this thread has been idle while another waits.
  void AcceptAndServe();

  // Threads waiting for a connection (or on their way back to wait).
  std::size_t CountAccepting();

 private:
  void AcceptUntilIdleOrFailed();
  bool LeaveAccepting(bool evenIfLast);
  bool MakeSureAnotherAccepts();
  void ReturnToAccepting();

  TcpSocket& listener_;
  const ConnectionTask serve_;
  const ConnectionTask refuse_;
  std::mutex mutex_;
  std::size_t accepting_ = 0;
};

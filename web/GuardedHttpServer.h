#pragma once
// cpp-httplib's server, made to stand peers that hold connections open
// without finishing a request. The library gives each connection one of its
// workers from accept to close, so that a few peers sending a byte now and
// then leave none for anyone else. Here a connection waits in a RequestGate
// until its request head has come whole, then takes a worker for that one
// request and goes back to the gate for the next. A request has one time for
// all of it, a connection idle between requests is closed soon, an answer
// with an error status ends its connection, and the listen backlog is as
// long as the system allows.
//
// Routes and handlers are set as on the library's server, except the
// post-routing handler, which this class keeps for itself.

#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>

#include "RequestGate.h"

namespace trasomat::web {

struct ConnectionLimits {
  std::chrono::milliseconds requestTime{5000};  // from the connection to the whole first request
  std::chrono::milliseconds keepAlive{2000};    // from an answer to the whole next request
  std::chrono::milliseconds answerTime{10000};  // to send an answer, from its first byte
  std::size_t workers = 32;                     // requests served at once
};

class GuardedHttpServer : public httplib::Server {
 public:
  explicit GuardedHttpServer(ConnectionLimits limits = {});
  ~GuardedHttpServer() override;

  // Binds the listening socket; port 0 lets the system choose. Returns the
  // port, or -1 when the address cannot be bound.
  int Bind(const std::string& address, int port);

  // The first bytes of the request line being answered on this thread. The
  // library leaves the request empty when it refuses one it cannot read, so
  // that its path is known only from here.
  static std::string_view RequestLineBeingAnswered();

 private:
  using Clock = RequestGate::Clock;

  // Called by the library's accepting thread for each new connection.
  bool process_and_close_socket(int socket) override;
  void Serve(int socket, Clock::time_point deadline);

  const ConnectionLimits limits_;
  httplib::ThreadPool workers_;
  RequestGate gate_;
};

}  // namespace trasomat::web

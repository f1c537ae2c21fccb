#pragma once
// The client side of a test talking to a server on 127.0.0.1: a connection,
// one whole exchange, and probes of ports. Every wait is bounded, so a server
// that never answers fails the test instead of hanging it.

#include <netinet/in.h>

#include <chrono>
#include <string>

namespace trasomat {

// One connection to a loopback port.
class LoopbackClient {
 public:
  // Fails the test when nothing accepts the connection.
  explicit LoopbackClient(int port);
  ~LoopbackClient();
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  void Send(const std::string& bytes);
  void ShutdownSending();
  void Close();

  // Whether bytes (or the end of the connection) arrive within the timeout.
  bool WaitReadable(std::chrono::milliseconds timeout);

  // The bytes that arrive next; empty once the server has closed the
  // connection or stayed silent for ten seconds.
  std::string ReceiveSome();
  // Everything the server sends until it closes the connection; stops after
  // ten seconds of silence.
  std::string ReceiveAll();

 private:
  int handle_ = -1;
};

// The address of a port on 127.0.0.1; port 0 lets bind choose one.
sockaddr_in LoopbackAddress(int port);

// Sends one request on a connection of its own and returns the whole answer.
std::string Fetch(int port, const std::string& request);

// Whether something on the loopback port accepts a connection right now.
bool AcceptsConnections(int port);

// A loopback port on which nothing listens right now.
int UnusedLoopbackPort();

}  // namespace trasomat

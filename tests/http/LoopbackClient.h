#pragma once

#include <chrono>
#include <string>

// The peer side of a test connection to 127.0.0.1. Every wait is bounded, so a
// server that never answers fails the test instead of hanging it.
class LoopbackClient {
 public:
  explicit LoopbackClient(int port);
  ~LoopbackClient();
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  bool IsConnected() const { return handle >= 0; }
  void Send(const std::string& bytes);
  void ShutdownSending();
  void Close();

  // Whether bytes (or the end of the connection) arrive within the timeout.
  bool WaitReadable(std::chrono::milliseconds timeout);

  // Everything the server sends until it closes the connection; stops after
  // ten seconds of silence.
  std::string ReceiveAll();

 private:
  int handle = -1;
};

// Sends one request on a connection of its own and returns the whole answer.
std::string Fetch(int port, const std::string& request);

#pragma once

#include <cstdint>

#include "common/Result.h"
#include "http/Connection.h"

namespace trasomat {

// Why Accept gave no connection.
enum class AcceptStall {
  kNoneWaiting,  // no connection waits now
  kShortage,     // descriptors or memory are short; connections wait until some are freed
  kFailed,       // the listener accepts no more, for good (also once StopListening was called)
};

// The listening socket of the service, on all local IPv4 addresses. Accept
// never waits: the loops learn from epoll when connections wait.
class Listener {
 public:
  Listener() = default;
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  ~Listener() { Close(); }

  // Binds and listens. Port 0 lets the system pick a free port (GetPort).
  // Fails with the system call that failed and the system's reason.
  Result<void> Listen(int32_t port);
  int32_t GetPort() const { return port_; }
  SocketHandle GetHandle() const { return handle_; }

  // The next waiting connection, whose reads and writes do not wait either.
  Result<SocketHandle, AcceptStall> Accept();

  // From now on new peers are refused and Accept fails; the socket stays
  // open until Close, so that no loop watching it sees its number reused.
  void StopListening();
  void Close();

 private:
  SocketHandle handle_ = kNoSocket;
  int32_t port_ = 0;
};

}  // namespace trasomat

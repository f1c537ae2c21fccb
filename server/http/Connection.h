#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "common/Result.h"

namespace trasomat {

// The system's socket handle. On POSIX 0 is a valid descriptor (standard
// input), so "no socket" is -1.
using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;

// Why a receive or a send moved no bytes.
enum class Stall {
  kWouldWait,   // nothing to read yet, or no room to send: ask again when the socket is ready
  kPeerClosed,  // the peer has ended its sending (receive only)
  kFailed,      // the connection failed or was reset; nothing more will move
};

// Owner of one accepted connection. Reads and writes never wait: whoever uses
// it learns from epoll when to go on. Deciding when to close, and how, is the
// user's; destroying it closes the socket it still owns.
class Connection {
 public:
  explicit Connection(SocketHandle handle) : handle_(handle) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Close(); }

  SocketHandle GetHandle() const { return handle_; }

  // The number of bytes received (more than 0) or sent (at least 1).
  Result<size_t, Stall> Receive(std::span<char> into);
  // Sends `first`, then as much of `second` as goes with it, in one call.
  // Never raises SIGPIPE.
  Result<size_t, Stall> Send(std::string_view first, std::string_view second = {});

  // The peer reads the end of the answer; the socket stays open for reading.
  void ShutdownSending();
  // Closes; bytes still unsent go on to the peer.
  void Close();
  // Closes and drops the bytes still unsent: the peer gets a reset.
  void Reset();

 private:
  SocketHandle handle_;
};

}  // namespace trasomat

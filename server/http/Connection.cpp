#include "http/Connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

Result<size_t, Stall> Connection::Receive(std::span<char> into) {
  for (;;) {
    const ssize_t received = recv(handle_, into.data(), into.size(), MSG_DONTWAIT);
    if (received > 0) return static_cast<size_t>(received);
    if (received == 0) return Fail(Stall::kPeerClosed);
    if (errno == EINTR) continue;
    return Fail(errno == EAGAIN || errno == EWOULDBLOCK ? Stall::kWouldWait : Stall::kFailed);
  }
}

Result<size_t, Stall> Connection::Send(std::string_view bytes) {
  for (;;) {
    const ssize_t sent = send(handle_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) return static_cast<size_t>(sent);
    if (sent < 0 && errno == EINTR) continue;
    return Fail(sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Stall::kWouldWait : Stall::kFailed);
  }
}

void Connection::ShutdownSending() { shutdown(handle_, SHUT_WR); }

void Connection::Close() {
  if (handle_ == kNoSocket) return;
  close(handle_);
  handle_ = kNoSocket;
}

void Connection::Reset() {
  if (handle_ == kNoSocket) return;
  // A peer that reads nothing would keep the unsent bytes in the system's
  // memory long after the close; a reset frees them now.
  linger reset{1, 0};
  setsockopt(handle_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  Close();
}

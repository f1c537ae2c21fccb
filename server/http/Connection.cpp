/*
 * Wraps a nonblocking socket handle. Receive and Send each make one system call, retried only when
 * a signal interrupts it. Each maps the outcome to a byte count or to a Stall that tells the
 * caller whether to wait for epoll, stop reading or give up.
 */
#include "http/Connection.h"

#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace trasomat {

Result<size_t, Stall> Connection::Receive(std::span<char> into) {
  for (;;) {
    const ssize_t received = recv(handle_, into.data(), into.size(), MSG_DONTWAIT);
    if (received > 0) return static_cast<size_t>(received);
    if (received == 0) return Fail(Stall::kPeerClosed);
    if (errno == EINTR) continue;
    return Fail(errno == EAGAIN || errno == EWOULDBLOCK ? Stall::kWouldWait : Stall::kFailed);
  }
}

Result<size_t, Stall> Connection::Send(std::string_view first, std::string_view second) {
  iovec pieces[2] = {{const_cast<char*>(first.data()), first.size()},
                     {const_cast<char*>(second.data()), second.size()}};
  msghdr message{};
  message.msg_iov = pieces;
  // An empty second piece is left out, so a send of one buffer passes a single iovec.
  message.msg_iovlen = second.empty() ? 1 : 2;
  for (;;) {
    const ssize_t sent = sendmsg(handle_, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) return static_cast<size_t>(sent);
    if (sent < 0 && errno == EINTR) continue;
    return Fail(sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Stall::kWouldWait : Stall::kFailed);
  }
}

void Connection::ShutdownSending() { shutdown(handle_, SHUT_WR); }

void Connection::Close() {
  if (handle_ == kNoSocket) return;
  close(handle_);
  // With the handle reset, a later Close, Reset or the destructor does nothing, so the descriptor
  // is never closed twice.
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

}  // namespace trasomat

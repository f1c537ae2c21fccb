#include "http/Listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "http/SystemError.h"

namespace trasomat {

namespace {

bool IsShortage(int error) { return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM; }

// Linux passes pending network errors of the new connection on to accept
// and asks the caller to retry; the listener is still good.
bool IsErrorOfThatConnection(int error) {
  switch (error) {
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
      return true;
    default:
      return false;
  }
}

Failed<std::string> FailedCall(const char* call) { return Fail(SystemErrorText(call, errno)); }

Result<void> SetOption(SocketHandle handle, int level, int option, int value, const char* call) {
  if (setsockopt(handle, level, option, &value, sizeof value) != 0) return FailedCall(call);
  return {};
}

Result<int32_t> BoundPort(SocketHandle handle) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) return FailedCall("getsockname");
  return ntohs(address.sin_port);
}

}  // namespace

Result<void> Listener::Listen(int32_t port) {
  handle_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (handle_ == kNoSocket) return FailedCall("socket");
  // Lets a restarted server bind its port again at once, while connections of
  // the previous run still linger; a port another program listens on stays refused.
  if (Result<void> set = SetOption(handle_, SOL_SOCKET, SO_REUSEADDR, 1, "setsockopt SO_REUSEADDR"); !set) return set;

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return FailedCall("bind");
  // The system's longest queue of connections waiting for accept: with a short
  // one, clients arriving together are dropped and retry only after seconds.
  if (listen(handle_, SOMAXCONN) != 0) return FailedCall("listen");
  // A connection is handed out once its first bytes or its end have arrived,
  // or after about a second of silence, so a loop seldom takes a connection
  // only to learn that nothing is there to read yet.
  if (Result<void> set = SetOption(handle_, IPPROTO_TCP, TCP_DEFER_ACCEPT, 1, "setsockopt TCP_DEFER_ACCEPT"); !set) {
    return set;
  }
  Result<int32_t> bound = BoundPort(handle_);
  if (!bound) return Fail(bound.GetError());
  port_ = *bound;
  return {};
}

Result<SocketHandle, AcceptStall> Listener::Accept() {
  for (;;) {
    const SocketHandle connection = accept4(handle_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (connection != kNoSocket) return connection;
    const int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK) return Fail(AcceptStall::kNoneWaiting);
    if (IsShortage(error)) return Fail(AcceptStall::kShortage);
    if (!IsErrorOfThatConnection(error)) return Fail(AcceptStall::kFailed);
  }
}

void Listener::StopListening() {
  if (handle_ != kNoSocket) shutdown(handle_, SHUT_RDWR);
}

void Listener::Close() {
  if (handle_ == kNoSocket) return;
  close(handle_);
  handle_ = kNoSocket;
}

}  // namespace trasomat

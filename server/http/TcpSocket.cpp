#include "http/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>

namespace {

// Errors after which the listener is still good. Linux passes pending network
// errors of the new connection on to accept and asks the caller to retry; a
// shortage of descriptors or memory lasts only until other connections close,
// so it must not end the service for good.
bool IsTransientAcceptError(int error) {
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
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
      return true;
    default:
      return false;
  }
}

bool IsShortage(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// Milliseconds left until the deadline for poll: -1 waits without end.
int PollTimeout(std::chrono::steady_clock::time_point deadline) {
  if (deadline == std::chrono::steady_clock::time_point::max()) {
    return -1;
  }
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::clamp<int64_t>(left.count(), 0, std::numeric_limits<int>::max()));
}

}  // namespace

TcpSocket::~TcpSocket() {
  Close();
}

void TcpSocket::Attach(SocketHandle connection) {
  handle = connection;
}

bool TcpSocket::Listen(int32_t port) {
  handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (handle == kNoSocket) {
    return false;
  }
  // Lets a restarted server bind its port again at once, while connections of
  // the previous run still linger; a port another program listens on stays refused.
  int reuse = 1;
  setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return false;
  }
  // The system's longest queue of connections waiting for accept: with a short
  // one, clients arriving together are dropped and retry only after seconds.
  return listen(handle, SOMAXCONN) == 0;
}

int32_t TcpSocket::GetLocalPort() const {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return -1;
  }
  return ntohs(address.sin_port);
}

SocketHandle TcpSocket::Accept() {
  for (;;) {
    SocketHandle connection = accept4(handle, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection != kNoSocket) {
      return connection;
    }
    int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      return kNoConnectionYet;
    }
    if (!IsTransientAcceptError(error)) {
      return kNoSocket;
    }
    if (IsShortage(error)) {
      // Give the running workers a moment to free what they hold.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}

void TcpSocket::AcceptWithoutWaiting() {
  fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) | O_NONBLOCK);
}

void TcpSocket::DeferAcceptUntilData() {
  // The system keeps a silent connection at most this long before it hands
  // it out anyway.
  int seconds = 1;
  setsockopt(handle, IPPROTO_TCP, TCP_DEFER_ACCEPT, &seconds, sizeof seconds);
}

void TcpSocket::Close() {
  if (handle == kNoSocket) {
    return;
  }
  if (heldBackSize > 0) {
    SendHeldBackAnd({}, {}, 0);
  }
  if (sendEnd == SendEnd::kTimeUp) {
    // A peer that reads nothing would keep the unsent bytes in the system's
    // memory long after the close; a reset frees them now.
    linger reset{1, 0};
    setsockopt(handle, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  } else {
    shutdown(handle, SHUT_WR);
  }
  close(handle);
  handle = kNoSocket;
}

void TcpSocket::LimitReceiving(const ReceiveLimits& limits) {
  maxLineBytes = limits.maxLineBytes;
  deadline = std::chrono::steady_clock::now() + limits.time;
}

void TcpSocket::ServeOnSharedThread(SharedThread& thread) {
  sharedThread = &thread;
  turnEnd = std::chrono::steady_clock::now() + SharedThread::kLongestTurn;
}

void TcpSocket::LeaveSharedThread() {
  if (sharedThread != nullptr) {
    sharedThread->PassOn();
    sharedThread = nullptr;
  }
}

// Takes the buffered bytes up to the next LF at once, a stretch between CRs
// at a time, so the line grows in a few appends rather than byte by byte.
bool TcpSocket::ReceiveLine(std::string& line) {
  line.clear();
  while (receiveEnd == ReceiveEnd::kOpen && (bufferStart < bufferEnd || FillBuffer())) {
    const char* start = buffer.data() + bufferStart;
    const char* end = buffer.data() + bufferEnd;
    const char* lineFeed = static_cast<const char*>(std::memchr(start, '\n', end - start));
    const char* stop = lineFeed != nullptr ? lineFeed : end;
    bufferStart = static_cast<size_t>(stop - buffer.data()) + (lineFeed != nullptr ? 1 : 0);
    if (!AppendWithoutCarriageReturns(line, start, stop)) {
      receiveEnd = ReceiveEnd::kLineTooLong;
      return false;
    }
    if (lineFeed != nullptr) {
      return true;
    }
  }
  return receiveEnd == ReceiveEnd::kPeerClosed && !line.empty();
}

// False, with the line filled up to the line limit, when the bytes would
// take it beyond.
bool TcpSocket::AppendWithoutCarriageReturns(std::string& line, const char* start, const char* stop) const {
  while (start < stop) {
    const char* carriageReturn = static_cast<const char*>(std::memchr(start, '\r', stop - start));
    const char* end = carriageReturn != nullptr ? carriageReturn : stop;
    size_t room = maxLineBytes - line.size();
    if (static_cast<size_t>(end - start) > room) {
      line.append(start, room);
      return false;
    }
    line.append(start, end);
    start = carriageReturn != nullptr ? carriageReturn + 1 : stop;
  }
  return true;
}

// Receives what has arrived, up to a buffer full, and waits only when nothing
// has: a request has usually arrived whole before its worker looks. Sets
// receiveEnd and returns false when nothing more can be read.
bool TcpSocket::FillBuffer() {
  for (;;) {
    if (std::chrono::steady_clock::now() >= deadline) {
      receiveEnd = ReceiveEnd::kTimeUp;
      return false;
    }
    ssize_t received = recv(handle, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (received > 0) {
      bufferStart = 0;
      bufferEnd = static_cast<size_t>(received);
      return true;
    }
    if (received < 0 && errno == EINTR) {
      continue;
    }
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      LeaveSharedThread();
      WaitFor(POLLIN, deadline);
      continue;
    }
    receiveEnd = ReceiveEnd::kPeerClosed;
    return false;
  }
}

void TcpSocket::LimitSending(const SendLimits& limits) {
  sendTime = limits.time;
}

void TcpSocket::SendLine(const char* text) {
  SendHeldBackAnd(text, "\r\n", 0);
}

bool TcpSocket::SendPiece(std::string_view bytes) {
  if (sendEnd != SendEnd::kOpen) {
    return false;
  }
  // A long document (a search for many journeys) is made piece by piece: the
  // other connections of a shared thread wait no longer than a turn for it.
  if (sharedThread != nullptr && std::chrono::steady_clock::now() >= turnEnd) {
    LeaveSharedThread();
  }
  if (heldBackSize + bytes.size() <= kHeldBackBytes) {
    std::copy(bytes.begin(), bytes.end(), heldBack.begin() + heldBackSize);
    heldBackSize += bytes.size();
    return true;
  }
  // More is to follow: the system may hold the bytes back briefly to send
  // them together with what follows, in fewer packets.
  return SendHeldBackAnd(bytes, {}, MSG_MORE);
}

bool TcpSocket::SendHeldBackAnd(std::string_view text, std::string_view lineEnd, int flags) {
  bool sent = SendBytes({std::string_view(heldBack.data(), heldBackSize), text, lineEnd}, flags);
  heldBackSize = 0;
  return sent;
}

// Sends without blocking and waits for room in between, so that the time
// limit holds however slowly the peer reads. Once a send has failed, the
// bytes after it are not sent: the peer would get a text with a gap.
bool TcpSocket::SendBytes(std::array<std::string_view, 3> parts, int flags) {
  if (!sendStarted) {
    sendStarted = true;
    if (sendTime != std::chrono::milliseconds::max()) {
      sendDeadline = std::chrono::steady_clock::now() + sendTime;
    }
  }
  size_t first = 0;  // the first part with bytes left to send
  while (sendEnd == SendEnd::kOpen) {
    while (first < parts.size() && parts[first].empty()) {
      ++first;
    }
    if (first == parts.size()) {
      break;
    }
    iovec vectors[3];
    msghdr message{};
    message.msg_iov = vectors;
    for (size_t i = first; i < parts.size(); ++i) {
      vectors[message.msg_iovlen++] = {const_cast<char*>(parts[i].data()), parts[i].size()};
    }
    ssize_t sent = sendmsg(handle, &message, MSG_NOSIGNAL | MSG_DONTWAIT | flags);
    if (sent > 0) {
      for (size_t i = first, left = static_cast<size_t>(sent); left > 0; ++i) {
        size_t taken = std::min(left, parts[i].size());
        parts[i].remove_prefix(taken);
        left -= taken;
      }
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      LeaveSharedThread();
      if (!WaitFor(POLLOUT, sendDeadline)) {
        sendEnd = SendEnd::kTimeUp;
      }
    } else {
      sendEnd = SendEnd::kFailed;
    }
  }
  return sendEnd == SendEnd::kOpen;
}

// Waits until the event can happen or the deadline has passed; false for the latter.
bool TcpSocket::WaitFor(short event, std::chrono::steady_clock::time_point until) {
  pollfd waiting{handle, event, 0};
  int ready;
  do {
    ready = poll(&waiting, 1, PollTimeout(until));
  } while (ready < 0 && errno == EINTR);
  return ready != 0;
}

/*
 * Gives cpp-httplib a socket stream in which every wait polls up to an absolute deadline, not a
 * per-call timeout. Reads come from buffer_, which recv refills whole only once it is empty. The
 * read deadline is fixed at construction. The write deadline is set at the first write, so all
 * writes of one answer share writeTime_.
 */
#include "DeadlineStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace trasomat::web {

namespace {

using IpAndPort = std::pair<std::string, int>;

// EINTR counts as well, so an interrupted recv or send is tried again.
bool TryAgain() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

IpAndPort Describe(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  // Any family other than AF_INET6 is read as IPv4.
  if (address.ss_family == AF_INET6) {
    const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &ipv6.sin6_addr, text, sizeof text);
    return {text, ntohs(ipv6.sin6_port)};
  }
  const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
  inet_ntop(AF_INET, &ipv4.sin_addr, text, sizeof text);
  return {text, ntohs(ipv4.sin_port)};
}

template <typename GetName>
void AddressOf(int socket, GetName getName, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  // When the call fails, ip and port keep what the caller passed in.
  if (getName(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  std::tie(ip, port) = Describe(address);
}

}  // namespace

DeadlineStream::DeadlineStream(int socket, Clock::time_point readDeadline, std::chrono::milliseconds writeTime)
    : socket_(socket), readDeadline_(readDeadline), writeTime_(writeTime) {}

bool DeadlineStream::Await(short events, Clock::time_point deadline) const {
  for (;;) {
    // Rounding up keeps 0.3 ms left as a 1 ms poll, instead of giving up with time still left.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{socket_, events, 0};
    const int ready = poll(&watched, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    // After EINTR the loop works out the time left again, so the deadline stays where it was.
    if (ready == 0 || errno != EINTR) return false;
  }
}

// Bytes already in the buffer make the stream readable without polling the socket.
bool DeadlineStream::is_readable() const { return bufferStart_ < bufferEnd_ || Await(POLLIN, readDeadline_); }

// Before the first write, this check measures from now and does not fix writeDeadline_.
bool DeadlineStream::is_writable() const { return Await(POLLOUT, writeDeadline_.value_or(Clock::now() + writeTime_)); }

ssize_t DeadlineStream::read(char* bytes, size_t size) {
  while (bufferStart_ == bufferEnd_) {
    if (!Await(POLLIN, readDeadline_)) return -1;
    // poll can report the socket ready when recv then finds nothing, so recv does not block, and
    // EAGAIN goes back to Await.
    const ssize_t received = recv(socket_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
    // 0 passes on the peer's close; a negative value passes on a real error.
    if (received == 0 || (received < 0 && !TryAgain())) return received;
    if (received < 0) continue;
    bufferStart_ = 0;
    bufferEnd_ = static_cast<std::size_t>(received);
  }
  // A caller that asks for more than the buffer holds gets fewer bytes, not a second recv.
  const std::size_t taken = std::min(size, bufferEnd_ - bufferStart_);
  std::memcpy(bytes, buffer_.data() + bufferStart_, taken);
  bufferStart_ += taken;
  return static_cast<ssize_t>(taken);
}

ssize_t DeadlineStream::write(const char* bytes, size_t size) {
  if (!writeDeadline_) writeDeadline_ = Clock::now() + writeTime_;
  for (;;) {
    if (!Await(POLLOUT, *writeDeadline_)) return -1;
    // MSG_NOSIGNAL makes a closed peer give an error, not SIGPIPE. A partial send goes back to the
    // caller as it is.
    const ssize_t sent = send(socket_, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0 || !TryAgain()) return sent;
  }
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  AddressOf(socket_, getpeername, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
  AddressOf(socket_, getsockname, ip, port);
}

}  // namespace trasomat::web

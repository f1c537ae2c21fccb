/*
 * Connects test clients to the loopback address with blocking sockets whose sends and receives
 * give up after ten seconds. LoopbackClient owns one connection, reports a failed connect or send
 * as a non-fatal test failure, and reads until the peer ends or falls silent. Fetch does one
 * request with it, AcceptsConnections only probes a port, and UnusedLoopbackPort asks the system
 * for a free one.
 */
#include "LoopbackClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace trasomat {

namespace {

// How long a connection, a send or a receive may wait.
constexpr timeval kSilence{10, 0};

// A socket connected to the port, or -1.
int Connect(int port) {
  const int handle = socket(AF_INET, SOCK_STREAM, 0);
  if (handle < 0) return -1;
  // The send time bounds the connection's set-up too.
  setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &kSilence, sizeof kSilence);
  setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &kSilence, sizeof kSilence);
  const sockaddr_in address = LoopbackAddress(port);
  if (connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(handle);
    return -1;
  }
  return handle;
}

}  // namespace

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // htonl and htons put the address and port in network byte order; the port is cast to 16 bits
  // first.
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

LoopbackClient::LoopbackClient(int port) : handle_(Connect(port)) {
  // ADD_FAILURE does not end the test, so the client still exists with handle -1, and its later
  // calls fail.
  if (handle_ < 0) ADD_FAILURE() << "cannot connect to port " << port;
}

LoopbackClient::~LoopbackClient() { Close(); }

void LoopbackClient::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t sent = send(handle_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    // An error or a zero count is reported along with how many bytes were sent before it.
    if (sent <= 0) {
      ADD_FAILURE() << "send failed after " << done << " bytes";
      return;
    }
    done += static_cast<size_t>(sent);
  }
}

void LoopbackClient::ShutdownSending() { shutdown(handle_, SHUT_WR); }

void LoopbackClient::Close() {
  if (handle_ >= 0) {
    close(handle_);
    handle_ = -1;
  }
}

bool LoopbackClient::WaitReadable(std::chrono::milliseconds timeout) {
  pollfd waiting{handle_, POLLIN, 0};
  return poll(&waiting, 1, static_cast<int>(timeout.count())) == 1;
}

std::string LoopbackClient::ReceiveSome() {
  char buffer[4096];
  const ssize_t count = recv(handle_, buffer, sizeof buffer, 0);
  // End of stream, an error and the ten-second receive timeout all give an empty string.
  return count > 0 ? std::string(buffer, static_cast<size_t>(count)) : std::string();
}

std::string LoopbackClient::ReceiveAll() {
  std::string received;
  // Reading ends at the first empty piece, so it needs the peer to end its side or stay silent for
  // ten seconds.
  for (std::string piece = ReceiveSome(); !piece.empty(); piece = ReceiveSome()) received += piece;
  return received;
}

std::string Fetch(int port, const std::string& request) {
  // The client's destructor closes the connection when Fetch returns.
  LoopbackClient client(port);
  client.Send(request);
  return client.ReceiveAll();
}

bool AcceptsConnections(int port) {
  const int handle = Connect(port);
  if (handle < 0) return false;
  close(handle);
  return true;
}

int UnusedLoopbackPort() {
  const int handle = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = LoopbackAddress(0);
  socklen_t length = sizeof address;
  const bool bound = handle >= 0 && bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  if (handle >= 0) close(handle);
  // The probing socket is closed before the port is returned, so the port is free rather than
  // held.
  if (!bound) throw std::runtime_error("no free loopback port");
  return ntohs(address.sin_port);
}

}  // namespace trasomat

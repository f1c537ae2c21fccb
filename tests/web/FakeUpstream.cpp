#include "FakeUpstream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 50;
constexpr int kSilentMs = 5000;  // how long a silent answer holds the connection at most

bool Readable(int handle, int timeoutMs) {
  pollfd ready{handle, POLLIN, 0};
  return poll(&ready, 1, timeoutMs) > 0;
}

// Reads byte by byte, so nothing past the blank line is consumed; it stops at the blank line,
// after kSilentMs without data, or when the peer closes, and returns whatever came.
std::string ReadHead(int connection) {
  std::string head;
  char byte = 0;
  while (head.find("\r\n\r\n") == std::string::npos && Readable(connection, kSilentMs) &&
         recv(connection, &byte, 1, 0) == 1) {
    head += byte;
  }
  return head;
}

}  // namespace

FakeUpstream::FakeUpstream(std::string answer) : answer_(std::move(answer)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 8);
  // The zeroed address asks bind for port 0, so the system picks a free port, which getsockname
  // reads back.
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&FakeUpstream::Serve, this);
}

FakeUpstream::~FakeUpstream() {
  stopping_ = true;
  thread_.join();
  close(listener_);
}

std::vector<std::string> FakeUpstream::GetRequests() {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void FakeUpstream::SetAnswer(std::string answer) {
  const std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
}

void FakeUpstream::Serve() {
  while (!stopping_) {
    // The 50 ms poll bounds how late Serve sees stopping_ after the destructor sets it.
    if (!Readable(listener_, kPollMs)) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    std::string head = ReadHead(connection);
    std::string answer;
    {
      const std::lock_guard lock(mutex_);
      requests_.push_back(std::move(head));
      answer = answer_;
    }
    if (answer.empty()) {
      // Silent until the client gives up or the test ends.
      for (int waited = 0; waited < kSilentMs && !stopping_; waited += kPollMs) {
        char byte = 0;
        if (Readable(connection, kPollMs) && recv(connection, &byte, 1, 0) <= 0) break;
      }
    } else {
      // MSG_NOSIGNAL keeps a peer that already closed from raising SIGPIPE; the write shutdown
      // then marks the end of the answer for a client reading until the connection ends.
      send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
      shutdown(connection, SHUT_WR);
    }
    close(connection);
  }
}

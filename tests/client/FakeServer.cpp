/*
 * Serves fixed HTTP answers on a loopback port from a background thread. The constructor binds the
 * listener to a port the system picks, reads that port back, and then starts Serve. Serve polls
 * every 50 ms so it can notice stopping_, and handles one accepted connection at a time through
 * Answer. Answer reads up to the blank line after the headers and records the request line under
 * mutex_, which RequestLines also takes. It then runs the optional hook and writes the body chosen
 * by path. The destructor sets stopping_, joins the thread and only then closes the listener.
 */
#include "FakeServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace {

constexpr int kPollMilliseconds = 50;
// 100 polls of 50 ms each give the 5 seconds.
constexpr int kRequestPolls = 100;  // a client gets 5 s to send its request
constexpr qsizetype kLargestRequest = 65536;

bool WaitReadable(int handle) {
  pollfd entry{handle, POLLIN, 0};
  // Times out after 50 ms. Both a timeout (0) and an error (-1) count as not readable.
  return poll(&entry, 1, kPollMilliseconds) > 0;
}

void SendAll(int connection, const QByteArray& bytes) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t count =
        send(connection, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
    if (count <= 0) {
      return;
    }
    sent += count;
  }
}

}  // namespace

FakeServer::FakeServer(std::initializer_list<std::pair<const QByteArray, QByteArray>> bodiesByPath,
                       std::function<void()> whileAnswering)
    : bodiesByPath_(bodiesByPath), whileAnswering_(std::move(whileAnswering)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port stays 0 from the zero initialisation, so bind takes any free port and getsockname
  // reports which one.
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listener_);
    throw std::runtime_error("fake server cannot listen");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&FakeServer::Serve, this);
}

FakeServer::~FakeServer() {
  stopping_ = true;
  thread_.join();
  close(listener_);
}

std::vector<QByteArray> FakeServer::RequestLines() const {
  std::lock_guard lock(mutex_);
  return requestLines_;
}

void FakeServer::Serve() {
  while (!stopping_) {
    if (!WaitReadable(listener_)) {
      continue;
    }
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection >= 0) {
      Answer(connection);
      close(connection);
    }
  }
}

void FakeServer::Answer(int connection) {
  QByteArray request;
  // Stops once the headers end with CR LF CR LF, or after 100 polls. Whatever has arrived by then
  // is used as the request.
  for (int attempt = 0; attempt < kRequestPolls && !request.contains("\r\n\r\n"); ++attempt) {
    if (!WaitReadable(connection)) {
      continue;
    }
    char buffer[4096];
    const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
    // A zero count means the client closed the connection. The size limit is checked before a
    // buffer is appended, so the request can grow past 65536 by up to one buffer.
    if (count <= 0 || request.size() > kLargestRequest) {
      return;
    }
    request.append(buffer, count);
  }
  // If there is no CR LF, indexOf gives -1 and mid returns the rest of the buffer, so the whole
  // request is recorded as the line.
  const QByteArray requestLine = request.mid(0, request.indexOf("\r\n"));
  {
    std::lock_guard lock(mutex_);
    requestLines_.push_back(requestLine);
  }
  if (whileAnswering_) {
    whileAnswering_();
  }
  // "GET /path?query HTTP/1.1": the path runs from the first blank to "?" or the next blank.
  const QByteArray target = requestLine.split(' ').value(1);
  const QByteArray path = target.mid(0, target.indexOf('?'));
  const auto body = bodiesByPath_.find(path);
  // The body is not length-framed: the client learns where it ends when Serve closes the
  // connection after Answer returns.
  SendAll(connection, "HTTP/1.0 200 OK\r\nContent-type: text/xml\r\n\r\n");
  SendAll(connection, body != bodiesByPath_.end() ? body->second : QByteArray("<Chyba>Nepodporovana cesta</Chyba>"));
  SendAll(connection, "\r\n");
}
